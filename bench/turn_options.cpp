// A page turn's search with the options beyond the shown label, over a page of 10,000 links
// whose way on is the last link: found by the shown label, by the eighth label of a list of
// ten, or (no label on the page) by its rel="next", the last link too. With the page's markup,
// as the engines give it. The figure that matters is the number of engine calls per turn (each
// crosses into the browser's process in real use); the time is that of the search itself over
// in-process fakes, reading the markup locally.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "pageturn/link_search.h"
#include "testing/fake_browser.h"

namespace tovanel::pageturn {
namespace {

constexpr int kLinks = 10000;

enum Way { kShownLabel, kListedLabel, kRelation };

std::shared_ptr<testing::FakeBrowser> LongThread(Way way) {
  auto page = testing::FakeBrowser::Showing("http://forum/thread?page=1");
  std::string markup = "<html><body>\n";
  for (int i = 0; i < kLinks - 1; ++i) {
    const std::string n = std::to_string(i + 1);
    page->AddLink("\r\n  Page " + n + " \t", "http://forum/thread?page=" + n);
    markup += "<a href=\"thread?page=" + n + "\">\n  Page " + n + " \t</a>\n";
  }
  const char* text = way == kShownLabel ? "下一页" : way == kListedLabel ? "下一章" : "»";
  page->AddLink(text, "http://forum/thread?page=2");
  page->links.back().rel = way == kRelation ? "next" : "";
  markup += std::string("<a href=\"thread?page=2\"") + (way == kRelation ? " rel=next" : "") +
            ">" + text + "</a></body></html>";
  page->markup = markup;
  return page;
}

void BM_TurnSearch(benchmark::State& state) {
  const Way way = Way(state.range(0));
  const std::vector<std::string> one = {"下一页"};
  const std::vector<std::string> list = {"下一页", "下一页>>", "Next", "next page", "后一页",
                                         "下页",   "翻页",     "下一章", "下一节",    "继续"};
  const std::vector<std::string>& labels = way == kShownLabel ? one : list;
  const std::optional<TurnDirection> relation =
      way == kRelation ? std::optional(TurnDirection::kNext) : std::nullopt;
  auto page = LongThread(way);
  auto browser = page->NewReference();
  page->calls = {};
  for (auto _ : state) {
    PageStep step = FindPageStep(*browser, labels, relation);
    if (step.link) step.link->Click();
  }
  state.counters["links"] = kLinks;
  state.counters["labels"] = double(labels.size());
  state.counters["engine_calls_per_turn"] = page->calls.total() / double(state.iterations());
  if (page->links.back().clicks != state.iterations()) state.SkipWithError("the link was missed");
}
BENCHMARK(BM_TurnSearch)
    ->ArgName("shown0_listed1_rel2")
    ->Arg(kShownLabel)
    ->Arg(kListedLabel)
    ->Arg(kRelation)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovanel::pageturn

BENCHMARK_MAIN();
