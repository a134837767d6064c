// The cost of one page turn on a page of many links whose match is the last one, with the
// browser in another process: the program's adapters against the straightforward way of
// reading links (item() for each position, then "outerText" looked up by name and read), side by
// side in one run. Not a test: it prints figures (see scripts/bench-scan.sh).
//
//   bench_scan_win.exe PAGE [ROUNDS]
//
// PAGE must be a page whose matching link ("下一页") leads to PAGE itself, so that every click
// reloads the same page. testbrowser.exe is started beside this program.
#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>
#include <oleacc.h>
#include <servprov.h>

#include <algorithm>
#include <chrono>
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

namespace tovanel {
namespace {

using engine::Bstr;
using engine::ComPtr;
using engine::Variant;
using Clock = std::chrono::steady_clock;

constexpr const char* kLabel = "下一页";

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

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

int Run(const std::string& page, int rounds) {
  testing::TestBrowserProcess browser(testing::TestBrowserOptions{.layout = "0", .pages = {page}});
  if (!browser.ready()) {
    std::fprintf(stderr, "the test browser did not start\n");
    return 1;
  }
  Sleep(500);
  WinDesktop desktop;
  engine::WinEngine engine;
  pageturn::PageTurner turner(desktop, engine, 8);
  constexpr int kInternetExplorer = int(pageturn::BrowserKind::kInternetExplorer);

  std::vector<double> turn_ms, scan_ms, releases_ms, plain_turn_ms, plain_scan_ms;
  int links = 0;
  for (int round = 0; round < rounds; ++round) {
    // The adapters: a whole turn (discovery, scan, click) ...
    int before = browser.CountLog("navigate");
    auto start = Clock::now();
    {
      auto turn = engine.LimitTurn(std::chrono::seconds(60));
      turner.TurnPage({kLabel, kInternetExplorer, {}});
    }
    turn_ms.push_back(MsSince(start));
    start = Clock::now();
    engine.calls().WaitForReleases(std::chrono::seconds(60));
    releases_ms.push_back(MsSince(start));
    if (!WaitForReload(browser, before)) return std::fprintf(stderr, "no click (adapters)\n"), 1;

    // ... and the scan alone, from the browser object that discovery found.
    before = browser.CountLog("navigate");
    {
      auto turn = engine.LimitTurn(std::chrono::seconds(60));
      if (!turner.FindBrowser(kInternetExplorer)) return std::fprintf(stderr, "no browser\n"), 1;
      start = Clock::now();
      turner.ClickPageLink(*turner.current_browser(), kLabel);
      scan_ms.push_back(MsSince(start));
    }
    engine.calls().WaitForReleases(std::chrono::seconds(60));
    if (!WaitForReload(browser, before)) return std::fprintf(stderr, "no click (adapters)\n"), 1;

    // The straightforward way, on this thread: a whole turn, then the scan alone.
    before = browser.CountLog("navigate");
    start = Clock::now();
    ComPtr<IWebBrowser2> plain = PlainBrowserFromView(ViewWindow());
    if (!plain) return std::fprintf(stderr, "no browser (straightforward)\n"), 1;
    links = PlainClickPageLink(plain.get(), kLabel) + 1;
    plain_turn_ms.push_back(MsSince(start));
    if (links <= 0 || !WaitForReload(browser, before))
      return std::fprintf(stderr, "no click (straightforward)\n"), 1;

    before = browser.CountLog("navigate");
    plain = PlainBrowserFromView(ViewWindow());
    if (!plain) return std::fprintf(stderr, "no browser (straightforward)\n"), 1;
    start = Clock::now();
    PlainClickPageLink(plain.get(), kLabel);
    plain_scan_ms.push_back(MsSince(start));
    if (!WaitForReload(browser, before)) return std::fprintf(stderr, "no click\n"), 1;
  }
  std::printf("page of %d links, match last, browser in another process, %d rounds (medians)\n",
              links, rounds);
  std::printf("  adapters:        turn %8.0f ms   scan+click %8.0f ms   (%.2f ms per link; "
              "releases done %.0f ms after the turn, off the calling thread)\n",
              Median(turn_ms), Median(scan_ms), Median(scan_ms) / links, Median(releases_ms));
  std::printf("  straightforward: turn %8.0f ms   scan+click %8.0f ms   (%.2f ms per link)\n",
              Median(plain_turn_ms), Median(plain_scan_ms), Median(plain_scan_ms) / links);
  std::printf("  ratio adapters/straightforward: turn %.2f   scan+click %.2f\n",
              Median(turn_ms) / Median(plain_turn_ms), Median(scan_ms) / Median(plain_scan_ms));
  return 0;
}

}  // namespace
}  // namespace tovanel

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_scan_win.exe PAGE [ROUNDS]\n");
    return 2;
  }
  OleInitialize(nullptr);
  int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 3;
  int rc = tovanel::Run(tovanel::Narrow(argv[1]), rounds);
  OleUninitialize();
  return rc;
}
