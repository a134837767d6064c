// The link scan of a page turn over a page of 10,000 links whose match is the last one. Every
// engine call crosses into the browser's process in real use, so the figure that matters is the
// number of engine calls per link; the time is that of the scan itself over in-process fakes.
#include <benchmark/benchmark.h>

#include <string>

#include "pageturn/link_search.h"
#include "pageturn/page_turner.h"
#include "testing/fake_browser.h"
#include "testing/fake_desktop.h"

namespace tovanel::pageturn {
namespace {

constexpr int kLinks = 10000;

std::shared_ptr<testing::FakeBrowser> LongThread() {
  auto page = testing::FakeBrowser::Showing("http://forum/thread?page=1");
  for (int i = 0; i < kLinks - 1; ++i)
    page->AddLink("\r\n  Page " + std::to_string(i + 1) + " \t", "http://forum/thread?page=" +
                  std::to_string(i + 1));
  page->AddLink("  下一页  ", "http://forum/thread?page=2");
  return page;
}

void BM_ClickPageLink(benchmark::State& state) {
  testing::FakeDesktop desktop;
  testing::FakeEngine engine;
  PageTurner turner(desktop, engine, 8);

  auto page = LongThread();
  auto browser = page->NewReference();
  page->calls = {};
  for (auto _ : state) {
    bool matched = turner.ClickPageLink(*browser, "下一页");
    benchmark::DoNotOptimize(matched);
  }
  const double scanned = double(state.iterations()) * kLinks;
  const testing::EngineCallCounts& calls = page->calls;
  state.counters["links"] = kLinks;
  state.counters["element_reads_per_link"] = calls.items / scanned;
  state.counters["text_reads_per_link"] = calls.texts / scanned;
  state.counters["engine_calls_per_link"] = calls.total() / scanned;
  state.counters["engine_calls_per_turn"] = calls.total() / double(state.iterations());
  state.counters["time_per_link"] =
      benchmark::Counter(scanned, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (page->links.back().clicks != state.iterations()) state.SkipWithError("the match was missed");
}
BENCHMARK(BM_ClickPageLink)->Unit(benchmark::kMillisecond);

// The comparison alone, for one link text.
void BM_LinkTextMatches(benchmark::State& state) {
  const std::string text = "\r\n   Page 1234 of the thread \t";
  const std::string key = "下一页";
  for (auto _ : state) benchmark::DoNotOptimize(LinkTextMatches(text, key));
}
BENCHMARK(BM_LinkTextMatches);

}  // namespace
}  // namespace tovanel::pageturn

BENCHMARK_MAIN();
