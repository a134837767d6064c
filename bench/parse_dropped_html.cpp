// A drop of a large selection: a 1 MB "HTML Format" payload holding 10,000 links (a long
// forum thread list, with Chinese text around the links), read from the bytes the drag
// delivers. Figures: the links of the fragment alone, and the whole drop up to the link page.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "links/drop_handler.h"
#include "links/dropped_links.h"

namespace tovanel::links {
namespace {

constexpr int kLinks = 10000;
constexpr size_t kPayloadBytes = 1024 * 1024;

// Rows of a thread list, each padded with reply text (Chinese, 3 bytes a character) so that
// the payload is 1 MB.
std::string Fragment() {
  std::vector<std::string> rows;
  size_t bytes = 0;
  for (int i = 0; i < kLinks; ++i) {
    std::string n = std::to_string(i);
    rows.push_back("<tr><td><a href=\"thread-" + n + "-1-1.html\">第" + n +
                   "个帖子 &amp; 讨论</a></td><td>");
    bytes += rows.back().size() + 12;  // and "</td></tr>\r\n"
  }
  constexpr size_t kRest = 600;  // header, context and the table's own tags
  size_t pad_characters =
      bytes + kRest < kPayloadBytes ? (kPayloadBytes - kRest - bytes) / kLinks / 3 : 0;
  std::string fragment = "<table>";
  for (const std::string& row : rows) {
    fragment += row;
    for (size_t k = 0; k < pad_characters; ++k) fragment += "回";
    fragment += "</td></tr>\r\n";
  }
  return fragment + "</table>";
}

std::string Payload() {
  std::string before = "<html><head><title>论坛</title></head><body><!--StartFragment-->";
  std::string after = "<!--EndFragment--></body></html>";
  std::string fragment = Fragment();
  auto header = [&](size_t sh, size_t eh, size_t sf, size_t ef) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\n"
                  "EndFragment:%010zu\r\nSourceURL:http://bbs.example/forum-2-1.html\r\n",
                  sh, eh, sf, ef);
    return std::string(text);
  };
  size_t sh = header(0, 0, 0, 0).size();
  size_t sf = sh + before.size();
  size_t ef = sf + fragment.size();
  return header(sh, ef + after.size(), sf, ef) + before + fragment + after;
}

void BM_LinksOfDroppedHtml(benchmark::State& state) {
  const std::string payload = Payload();
  size_t links = 0;
  for (auto _ : state) {
    auto found = LinksOfDroppedHtml(payload, "http://bbs.example/forum-2-1.html");
    links = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["links"] = double(links);
  state.counters["payload_MB"] = double(payload.size()) / (1024 * 1024);
}
BENCHMARK(BM_LinksOfDroppedHtml)->Unit(benchmark::kMillisecond);

void BM_WholeDrop(benchmark::State& state) {
  const DroppedTexts dropped{"", "", Payload()};
  DropOptions options;
  options.filter.address_must_contain = "thread-";
  size_t page_bytes = 0;
  for (auto _ : state) {
    CollectedLinks links;
    auto page = HandleDrop(dropped, options, links);
    page_bytes = page ? page->size() : 0;
    benchmark::DoNotOptimize(page);
  }
  state.counters["page_KB"] = double(page_bytes) / 1024;
}
BENCHMARK(BM_WholeDrop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovanel::links
BENCHMARK_MAIN();
