// One tick of the similar-link watch in the core: a novel's index page of 5,000 chapter links
// read from the browser, applied to 10,000 links collected over earlier pages (history kept).
// Three ticks: the page holds nothing new (the usual tick: the panel is left alone), half of its
// links are new, all of them are new (the link page is then built again over all collected).
// The reading of the page through the browser is not part of it (see bench-scan.sh).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "links/similar_links.h"

namespace tovanel::links {
namespace {

constexpr int kPageLinks = 5000;
constexpr int kCollected = 10000;

// Chapter addresses numbered from `first`; letter case varies as sites write it, so the
// presence test's folding has work to do.
std::vector<PageLink> Page(int first) {
  std::vector<PageLink> page;
  page.reserve(kPageLinks + kPageLinks / 10);
  for (int i = first; i < first + kPageLinks; ++i) {
    std::string n = std::to_string(i);
    page.push_back(
        {(i % 2 ? "http://BOOK.Example/novel/" : "http://book.example/novel/") + n + ".html",
         "第" + n + "章 风起云涌"});
    // Links the filter or the rules drop: the site's menu and in-page anchors.
    if (i % 10 == 0) page.push_back({"http://book.example/top.html#" + n, "回到顶部"});
  }
  return page;
}

CollectedLinks Collected() {
  CollectedLinks links;
  links.reserve(kCollected + kPageLinks);
  for (int i = 0; i < kCollected; ++i) {
    std::string n = std::to_string(i);
    links.push_back({"http://book.example/novel/" + n + ".html", "第" + n + "章 风起云涌"});
  }
  return links;
}

WatchOptions Options() {
  WatchOptions options;
  options.find_similar = true;
  options.keep_history = true;
  options.filter.address_must_contain = "novel/";
  options.filter.text_must_not_contain = "回到顶部";
  return options;
}

// `first_new` is the page's first chapter number: from kCollected on, every link is new.
void Tick(benchmark::State& state, int first_new) {
  const std::vector<PageLink> page = Page(first_new);
  const CollectedLinks before = Collected();
  const WatchOptions options = Options();
  const AsciiCaseInsensitiveCollation collation;
  size_t added = 0, page_bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CollectedLinks links = before;
    state.ResumeTiming();
    auto shown = ApplyPageLinks(page, options, collation, links);
    added = links.size() - before.size();
    page_bytes = shown ? shown->size() : 0;
    benchmark::DoNotOptimize(shown);
  }
  state.counters["page_links"] = double(page.size());
  state.counters["collected"] = double(before.size());
  state.counters["added"] = double(added);
  state.counters["link_page_KB"] = double(page_bytes) / 1024;
}

void BM_WatchTickNothingNew(benchmark::State& state) {
  Tick(state, kCollected - kPageLinks);
}
void BM_WatchTickHalfNew(benchmark::State& state) {
  Tick(state, kCollected - kPageLinks / 2);
}
void BM_WatchTickAllNew(benchmark::State& state) {
  Tick(state, kCollected);
}
BENCHMARK(BM_WatchTickNothingNew)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WatchTickHalfNew)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WatchTickAllNew)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovanel::links
BENCHMARK_MAIN();
