// The cost of one page turn with the browser in another process, on a page of few links and on
// one of many, the match last: the program's turn (it reads the page's markup and checks only
// the candidates), the same turn made to scan every link, and the straightforward way of
// reading links (item() for each position, then "outerText" looked up by name), side by side
// in one run, with the calls the test browser served for each and where the program's turn
// spends its time. Not a test: it prints figures (see scripts/bench-scan.sh).
//
//   bench_scan_win.exe SMALL_PAGE LARGE_PAGE [ROUNDS]
//
// Each page's matching link ("下一页") must lead to the page itself, so that every click
// reloads the same page. testbrowser.exe is started beside this program, once per page.
#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>
#include <oleacc.h>
#include <servprov.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/codepage_win.h"
#include "base/text.h"
#include "engine/com_ptr_win.h"
#include "engine/engine_win.h"
#include "pageturn/browser_kinds.h"
#include "pageturn/desktop_win.h"
#include "pageturn/link_search.h"
#include "pageturn/page_turner.h"
#include "testing/testbrowser_process_win.h"
#include "turn_phases.h"

namespace tovanel {
namespace {

using bench::Clock;
using bench::MsBetween;
using engine::ComPtr;
using engine::Variant;

constexpr const char* kLabel = "下一页";

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The browser object behind a view window, obtained on this (single-threaded) apartment the
// plain way: the message, ObjectFromLresult, the document's window, its browser service.
ComPtr<IWebBrowser2> PlainBrowserFromView(HWND view) {
  static const GUID kSidWebBrowserApp = {
      0x0002DF05, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  DWORD_PTR result = 0;
  UINT message = RegisterWindowMessageW(L"WM_HTML_GETOBJECT");
  if (!SendMessageTimeoutW(view, message, 0, 0, SMTO_ABORTIFHUNG, 3000, &result)) return nullptr;
  ComPtr<IHTMLDocument2> document;
  if (FAILED(ObjectFromLresult(LRESULT(result), __uuidof(IHTMLDocument2), 0,
                               document.OutVoid())))
    return nullptr;
  ComPtr<IHTMLWindow2> window;
  document->get_parentWindow(window.Out());
  auto services = window.As<IServiceProvider>();
  ComPtr<IWebBrowser2> browser;
  if (services)
    services->QueryService(kSidWebBrowserApp, __uuidof(IWebBrowser2), browser.OutVoid());
  return browser;
}

HRESULT InvokeNamed(IDispatch* object, const wchar_t* name, WORD flags, Variant& result) {
  DISPID id = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &none, result.Out(), nullptr,
                        nullptr);
}

// The straightforward scan: for every position item(i, 0), then "outerText" by name; the first
// match is clicked by name. Returns the position clicked, or -1.
int PlainClickPageLink(IWebBrowser2* browser, std::string_view label) {
  const std::string key = AsciiLower(label);
  ComPtr<IDispatch> document;
  if (FAILED(browser->get_Document(document.Out())) || !document) return -1;
  auto html = document.As<IHTMLDocument2>();
  ComPtr<IHTMLElementCollection> links;
  if (!html || FAILED(html->get_links(links.Out())) || !links) return -1;
  long length = 0;
  links->get_length(&length);
  for (long i = 0; i < length; ++i) {
    Variant name = Variant::Int32(i), index = Variant::Int32(0);
    ComPtr<IDispatch> element;
    if (FAILED(links->item(*name.get(), *index.get(), element.Out())) || !element) return -1;
    Variant text;
    if (FAILED(InvokeNamed(element.get(), L"outerText", DISPATCH_PROPERTYGET | DISPATCH_METHOD,
                           text)) ||
        text.type() != VT_BSTR)
      return -1;
    const BSTR raw = V_BSTR(text.get());
    if (!pageturn::LinkTextMatches(Narrow(std::wstring_view(raw ? raw : L"", SysStringLen(raw))),
                                   key))
      continue;
    Variant ignored;
    InvokeNamed(element.get(), L"click", DISPATCH_METHOD, ignored);
    return int(i);
  }
  return -1;
}

HWND ViewWindow() {
  HWND frame = FindWindowW(L"IEFrame", nullptr);
  HWND tab = FindWindowExW(frame, nullptr, L"TabWindowClass", nullptr);
  HWND view = FindWindowExW(tab, nullptr, L"Shell DocObject View", nullptr);
  return FindWindowExW(view, nullptr, L"Internet Explorer_Server", nullptr);
}

// The calls the test browser has served so far (see tools/testbrowser/call_count.h).
long Served() {
  static const UINT message = RegisterWindowMessageW(L"TovanelTestBrowserCalls");
  DWORD_PTR served = 0;
  SendMessageTimeoutW(ViewWindow(), message, 0, 0, SMTO_ABORTIFHUNG, 5000, &served);
  return long(served);
}

// Waits until the browser has logged one more navigation than `before` and shows a document
// again (the page is read anew after each click).
bool WaitForReload(const testing::TestBrowserProcess& browser, int before) {
  for (int i = 0; i < 600; ++i) {
    if (browser.CountLog("navigate") > before) {
      Sleep(200);
      return true;
    }
    Sleep(50);
  }
  return false;
}

struct Figures {
  int links = 0;
  double first_turn_ms = 0;  // with the browser object still to be fetched
  long first_turn_calls = 0;
  std::vector<double> turn_ms, scan_turn_ms, plain_turn_ms;
  std::vector<long> turn_calls, scan_turn_calls, plain_turn_calls;
  std::vector<bench::TurnPhases> phases;
};

// One page in a browser of its own: the program's turn, the program's turn made to scan, and
// the plain way, each clicking the match and waiting for the page to come again.
bool Measure(const std::string& page, int rounds, bool plain, Figures& figures) {
  testing::TestBrowserProcess browser(testing::TestBrowserOptions{.layout = "0", .pages = {page}});
  if (!browser.ready()) return std::fprintf(stderr, "the test browser did not start\n"), false;
  Sleep(500);
  WinDesktop desktop;
  engine::WinEngine win_engine;
  bench::TimedEngine engine(win_engine);
  pageturn::PageTurner turner(desktop, engine, 8);
  constexpr int kInternetExplorer = int(pageturn::BrowserKind::kInternetExplorer);

  // A turn as the program makes it; its time, the calls served for it (releases included).
  auto turn = [&](bool scan, double& ms, long& calls) {
    engine.hide_markup = scan;
    const long before = Served();
    const int navigations = browser.CountLog("navigate");
    engine.Begin();
    {
      auto budget = win_engine.LimitTurn(std::chrono::seconds(120));
      turner.TurnPage({kLabel, kInternetExplorer, {}});
    }
    engine.End();
    ms = engine.phases.total_ms;
    win_engine.calls().WaitForReleases(std::chrono::seconds(60));
    calls = Served() - before;
    return WaitForReload(browser, navigations);
  };

  long calls = 0;
  if (!turn(false, figures.first_turn_ms, figures.first_turn_calls))
    return std::fprintf(stderr, "no click (first turn)\n"), false;
  for (int round = 0; round < rounds; ++round) {
    double ms = 0;
    if (!turn(false, ms, calls)) return std::fprintf(stderr, "no click (turn)\n"), false;
    figures.turn_ms.push_back(ms);
    figures.turn_calls.push_back(calls);
    figures.phases.push_back(engine.phases);
    if (!turn(true, ms, calls)) return std::fprintf(stderr, "no click (scan)\n"), false;
    figures.scan_turn_ms.push_back(ms);
    figures.scan_turn_calls.push_back(calls);
    if (!plain) continue;
    const long before = Served();
    const int navigations = browser.CountLog("navigate");
    auto start = Clock::now();
    ComPtr<IWebBrowser2> straight = PlainBrowserFromView(ViewWindow());
    if (!straight) return std::fprintf(stderr, "no browser (plain)\n"), false;
    figures.links = PlainClickPageLink(straight.get(), kLabel) + 1;
    straight = nullptr;
    figures.plain_turn_ms.push_back(MsBetween(start, Clock::now()));
    figures.plain_turn_calls.push_back(Served() - before);
    if (figures.links <= 0 || !WaitForReload(browser, navigations))
      return std::fprintf(stderr, "no click (plain)\n"), false;
  }
  return true;
}

long MedianCalls(const std::vector<long>& calls) {
  std::vector<double> values(calls.begin(), calls.end());
  return long(Median(values));
}

void PrintPhases(const char* what, const std::vector<bench::TurnPhases>& rounds) {
  auto median = [&](auto field) {
    std::vector<double> values;
    for (const auto& p : rounds) values.push_back(field(p));
    return Median(values);
  };
  std::printf("  %-26s %7.1f %9.1f %8.1f %8.1f %8.1f %8.1f %8.1f\n", what,
              median([](const auto& p) { return p.FindMs(); }),
              median([](const auto& p) { return p.browser_ms + p.document_ms; }),
              median([](const auto& p) { return p.read_ms; }),
              median([](const auto& p) { return p.MatchMs(); }),
              median([](const auto& p) { return p.check_ms; }),
              median([](const auto& p) { return p.click_ms; }),
              median([](const auto& p) { return p.total_ms; }));
}

int Run(const std::string& small, const std::string& large, int rounds) {
  Figures few, many;
  if (!Measure(small, rounds, /*plain=*/true, few)) return 1;
  if (!Measure(large, rounds, /*plain=*/true, many)) return 1;
  const double turn_few = Median(few.turn_ms), turn_many = Median(many.turn_ms);
  std::printf(
      "A page turn with the browser in another process: the match is the last link; "
      "medians of %d rounds\n\n",
      rounds);
  std::printf("  %-44s %10s %10s %8s   %s\n", "", std::to_string(few.links).c_str(),
              std::to_string(many.links).c_str(), "ratio", "goal");
  std::printf("  %-44s %10s %10s\n", "", "links", "links");
  std::printf("  %-44s %10ld %10ld %8s   %s\n", "calls served per turn, program",
              MedianCalls(few.turn_calls), MedianCalls(many.turn_calls), "",
              "<= 15, the same on both");
  std::printf("  %-44s %10.0f %10.0f %8.2f   %s\n", "turn, program (ms)", turn_few, turn_many,
              turn_many / turn_few, "ratio <= 1.5");
  std::printf("  %-44s %10ld %10ld\n", "calls served per turn, program scanning",
              MedianCalls(few.scan_turn_calls), MedianCalls(many.scan_turn_calls));
  std::printf("  %-44s %10.0f %10.0f %8.2f\n", "turn, program scanning (ms)",
              Median(few.scan_turn_ms), Median(many.scan_turn_ms),
              Median(many.scan_turn_ms) / Median(few.scan_turn_ms));
  std::printf("  %-44s %10ld %10ld\n", "calls served per turn, plain way",
              MedianCalls(few.plain_turn_calls), MedianCalls(many.plain_turn_calls));
  std::printf("  %-44s %10.0f %10.0f %8.2f\n", "turn, plain way (ms)", Median(few.plain_turn_ms),
              Median(many.plain_turn_ms), Median(many.plain_turn_ms) / Median(few.plain_turn_ms));
  std::printf("  %-44s %10.3f %10.3f %8s   %s\n", "program / plain way, turn",
              turn_few / Median(few.plain_turn_ms), turn_many / Median(many.plain_turn_ms), "",
              "<= 0.05 on the large page");
  std::printf("  %-44s %10.0f %10.0f\n", "first turn, browser object fetched (ms)",
              few.first_turn_ms, many.first_turn_ms);
  std::printf("  %-44s %10ld %10ld\n", "calls served, first turn", few.first_turn_calls,
              many.first_turn_calls);
  std::printf("\nWhere the program's turn goes (medians, ms):\n");
  std::printf("  %-26s %7s %9s %8s %8s %8s %8s %8s\n", "", "window", "browser+", "read", "match",
              "check", "click", "total");
  std::printf("  %-26s %7s %9s %8s %8s %8s %8s %8s\n", "", "", "document", "", "", "", "", "");
  PrintPhases((std::to_string(few.links) + " links").c_str(), few.phases);
  PrintPhases((std::to_string(many.links) + " links").c_str(), many.phases);
  std::printf(
      "  (read: links, length, markup; match: parsing the markup and the filter; check: "
      "the page's address and the candidates read through the engine)\n");
  return 0;
}

}  // namespace
}  // namespace tovanel

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_scan_win.exe SMALL_PAGE LARGE_PAGE [ROUNDS]\n");
    return 2;
  }
  OleInitialize(nullptr);
  int rounds = argc > 3 ? std::max(1, _wtoi(argv[3])) : 3;
  int rc = tovanel::Run(tovanel::Narrow(argv[1]), tovanel::Narrow(argv[2]), rounds);
  OleUninitialize();
  return rc;
}
