// testbrowser.exe: a Windows program that looks and answers like an IE-engine browser of a
// chosen kind, for the tests and the demo.
//
//   testbrowser.exe --layout KIND [--log FILE] [--hang-ms N] [--hang-after-calls K]
//                   [--base-url URL] PAGE [PAGE ...]
//
// KIND selects the window layout (see layouts.cpp). Each PAGE (a local file or an address)
// opens in a tab of its own, the last one shown; layouts without tabs open a window per page.
// --log FILE appends "navigate URL", "click URL", "selectall URL" and "newwindow URL" lines;
// a line that cannot be written ends the program with exit code 5 (see event_log.h).
// --hang-ms N: once the document has been handed out (WM_HTML_GETOBJECT), the (K+1)-th call
// that reaches the page's objects blocks the program for N ms (K is 0 unless given); the log
// gets "hang N" as it begins.
// --base-url URL: the first page's folder is served under URL, so its pages carry web
// addresses ("http://..."), as the shell-windows route needs.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "call_count.h"
#include "frame.h"

namespace tovanel::testbrowser {
namespace {

struct Options {
  std::string layout;
  std::wstring log;
  DWORD hang_ms = 0;
  unsigned hang_after_calls = 0;
  std::string base_url;
  std::vector<std::wstring> pages;
};

int Usage(const std::wstring& problem) {
  std::wstring text = problem +
                      L"\nusage: testbrowser.exe --layout KIND [--log FILE] [--hang-ms N] "
                      L"[--hang-after-calls K] [--base-url URL] PAGE [PAGE ...]\nKIND: " +
                      LayoutNames() + L", each also with \"-hidden\"\n";
  fputws(text.c_str(), stderr);
  return 2;
}

bool ParseNumber(const std::wstring& text, unsigned long& value) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  value = wcstoul(text.c_str(), &end, 10);
  return end && *end == L'\0';
}

// Returns an empty text on success, otherwise what is wrong.
std::wstring Parse(int argc, wchar_t** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::wstring arg = argv[i];
    auto value = [&](std::wstring& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::wstring text;
    unsigned long number = 0;
    if (arg == L"--layout") {
      if (!value(text)) return L"--layout needs a kind";
      options.layout = ToUtf8(text);
    } else if (arg == L"--log") {
      if (!value(options.log)) return L"--log needs a file";
    } else if (arg == L"--hang-ms") {
      if (!value(text) || !ParseNumber(text, number)) return L"--hang-ms needs a number";
      options.hang_ms = DWORD(number);
    } else if (arg == L"--hang-after-calls") {
      if (!value(text) || !ParseNumber(text, number)) return L"--hang-after-calls needs a number";
      options.hang_after_calls = unsigned(number);
    } else if (arg == L"--base-url") {
      if (!value(text)) return L"--base-url needs an address";
      options.base_url = ToUtf8(text);
    } else if (arg.size() > 1 && arg[0] == L'-' && arg[1] == L'-') {
      return L"unknown option " + arg;
    } else {
      options.pages.push_back(arg);
    }
  }
  if (options.layout.empty()) return L"no --layout given";
  return L"";
}

std::wstring FolderOf(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"." : path.substr(0, slash + 1);
}

int Run(int argc, wchar_t** argv) {
  Options options;
  if (std::wstring problem = Parse(argc, argv, options); !problem.empty()) return Usage(problem);
  std::optional<Layout> layout = FindLayout(options.layout);
  if (!layout) return Usage(L"unknown layout " + ToWide(options.layout));

  PageSource pages;
  if (!options.base_url.empty() && !options.pages.empty())
    pages.Publish(FolderOf(options.pages.front()), options.base_url);
  EventLog log(options.log);
  Hang().Configure(options.hang_ms, options.hang_after_calls, &log);

  App app(std::move(*layout), Services{&pages, &log});
  TheApp() = &app;
  if (options.pages.empty()) options.pages.push_back(L"about:blank");
  for (const std::wstring& page : options.pages) app.OpenPage(pages.AddressOfArgument(page));

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Ctrl+Tab shows the next tab, wherever the focus is.
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
      if (Frame* frame = app.FrameOf(GetAncestor(message.hwnd, GA_ROOT))) {
        frame->NextTab();
        continue;
      }
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  TheApp() = nullptr;
  return 0;
}

}  // namespace
}  // namespace tovanel::testbrowser

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // One apartment-threaded thread serves the windows and every object of the pages.
  if (FAILED(OleInitialize(nullptr))) return 3;
  tovanel::testbrowser::CallCount::Start();
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  int rc = 2;
  try {
    rc = tovanel::testbrowser::Run(argc, argv);
  } catch (...) {
    rc = 4;
  }
  LocalFree(argv);
  // Objects may still be held by other processes; leave without waiting for them.
  OleUninitialize();
  return rc;
}
