// The link panel showing a link page of 10,000 links (the similar-link watch lets the list grow
// that long): reading the page, then laying it out for the panel's width. Measured natively
// with the fixed-width fake font; under Wine the GDI measure adds one call per distinct
// character.
#include <benchmark/benchmark.h>

#include <string>

#include "links/link_display.h"
#include "links/link_panel_model.h"
#include "testing/fake_text_measure.h"

namespace tovanel::links {
namespace {

std::string LinkPage(int links, bool vertical) {
  std::string page = "<html>\r\n<font style=\"font-size:10pt\">\r\n";
  for (int i = 0; i < links; ++i) {
    const std::string address = "http://forum.example/thread-" + std::to_string(i) + ".html";
    const std::string text =
        i % 2 ? "第" + std::to_string(i) + "章 风起云涌" : "Chapter " + std::to_string(i);
    page += vertical ? "<li><a href=" + address + ">" + text + "</a>\r\n"
                     : "<a href=" + address + ">" + text + "</a>&nbsp;&nbsp;\r\n";
  }
  return page + "</font>\r\n";
}

void BM_ReadLinkPage(benchmark::State& state) {
  const std::string page = LinkPage(int(state.range(0)), true);
  for (auto _ : state) benchmark::DoNotOptimize(ReadLinkPage(page));
  state.SetLabel(std::to_string(page.size() / 1024) + " KB");
}
BENCHMARK(BM_ReadLinkPage)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LayOutLinkPage(benchmark::State& state) {
  const DisplayPage page = ReadLinkPage(LinkPage(int(state.range(0)), state.range(1) != 0));
  testing::FakeTextMeasure measure(16);
  for (auto _ : state) {
    LinkPanelModel model;
    model.SetPage(page);
    model.LayOut(194 - 17, 150, LayoutMetrics{}, measure);
    benchmark::DoNotOptimize(model.layout().content_height);
  }
}
BENCHMARK(BM_LayOutLinkPage)
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->ArgNames({"links", "vertical"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovanel::links

BENCHMARK_MAIN();
