// The link search of a page turn over a page of 10,000 links whose match is the last one, by
// scanning (no markup to read) and from the page's markup. Every engine call crosses into the
// browser's process in real use, so the figure that matters is the number of engine calls; the
// time is that of the search itself over in-process fakes (for the markup: reading it locally).
#include <benchmark/benchmark.h>

#include <string>

#include "pageturn/link_search.h"
#include "pageturn/page_turner.h"
#include "testing/fake_browser.h"
#include "testing/fake_desktop.h"

namespace tovanel::pageturn {
namespace {

constexpr int kLinks = 10000;

std::shared_ptr<testing::FakeBrowser> LongThread(bool with_markup) {
  auto page = testing::FakeBrowser::Showing("http://forum/thread?page=1");
  std::string markup = "<html><body>\n";
  for (int i = 0; i < kLinks - 1; ++i) {
    const std::string n = std::to_string(i + 1);
    page->AddLink("\r\n  Page " + n + " \t", "http://forum/thread?page=" + n);
    markup += "<a href=\"thread?page=" + n + "\">\n  Page " + n + " \t</a>\n";
  }
  page->AddLink("  下一页  ", "http://forum/thread?page=2");
  markup += "<a href=\"thread?page=2\">  下一页  </a></body></html>";
  if (with_markup) page->markup = markup;
  return page;
}

void BM_ClickPageLink(benchmark::State& state) {
  const bool with_markup = state.range(0) != 0;
  testing::FakeDesktop desktop;
  testing::FakeEngine engine;
  PageTurner turner(desktop, engine, 8);

  auto page = LongThread(with_markup);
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
BENCHMARK(BM_ClickPageLink)->ArgName("markup")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
