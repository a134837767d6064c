// e2ectl: a small console tool the end-to-end scripts run under Wine to look at and poke the
// windows of tovanel.exe and the test browser from inside the Windows side, where window
// classes, visibility and messages are visible (X tools see only mapped windows).
//
//   e2ectl wait CLASS [MS]           wait until a top-level window of CLASS exists
//   e2ectl gone CLASS [MS]           wait until no top-level window of CLASS exists
//   e2ectl visible CLASS             exit 0 when the window is visible
//   e2ectl rect CLASS                print "left top right bottom clientwidth clientheight"
//   e2ectl close CLASS               post WM_CLOSE to the window
//   e2ectl send CLASS MSG WP LP      SendMessage, print the result
//   e2ectl front CLASS               raise the window to the top of the Z-order and focus it
//   e2ectl title CLASS               print the window's title (UTF-8)
//   e2ectl click CLASS X Y           left click at client coordinates (SendInput at screen pos)
//   e2ectl windows CLASS             print how many windows the owning process has (USER objects)
//   e2ectl taken VK MODS [MS]        wait until another program holds the hotkey (our own
//                                    RegisterHotKey is refused): tovanel.exe is ready for keys
//   e2ectl calls CLASS [log]         print the calls across processes the test browser (top
//                                    window CLASS) has served so far; "log" also logs them
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

HWND Find(const wchar_t* cls) { return FindWindowW(cls, nullptr); }

// Windows of one process, top-level and child: its USER objects as far as they are windows.
struct WindowCount {
  DWORD pid = 0;
  int windows = 0;
};

BOOL CALLBACK CountChild(HWND, LPARAM p) {
  ++reinterpret_cast<WindowCount*>(p)->windows;
  return TRUE;
}

BOOL CALLBACK FindView(HWND child, LPARAM p) {
  wchar_t name[64] = {};
  GetClassNameW(child, name, 64);
  if (std::wstring(name) != L"Internet Explorer_Server") return TRUE;
  *reinterpret_cast<HWND*>(p) = child;
  return FALSE;
}

BOOL CALLBACK CountTopLevel(HWND top, LPARAM p) {
  auto* count = reinterpret_cast<WindowCount*>(p);
  DWORD pid = 0;
  GetWindowThreadProcessId(top, &pid);
  if (pid == count->pid) {
    ++count->windows;
    EnumChildWindows(top, CountChild, p);
  }
  return TRUE;
}

std::string Utf8(const std::wstring& w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

int WaitFor(const wchar_t* cls, DWORD ms, bool present) {
  DWORD start = GetTickCount();
  for (;;) {
    if ((Find(cls) != nullptr) == present) return 0;
    if (GetTickCount() - start > ms) return 1;
    Sleep(50);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: e2ectl COMMAND CLASS ...\n");
    return 2;
  }
  std::wstring cmd = argv[1];
  const wchar_t* cls = argv[2];
  DWORD ms = argc > 3 ? DWORD(_wtoi(argv[3])) : 10000;
  if (cmd == L"wait") return WaitFor(cls, ms, true);
  if (cmd == L"taken" && argc >= 4) {
    UINT vk = UINT(_wtoi(argv[2])), mods = UINT(_wtoi(argv[3])) | MOD_NOREPEAT;
    DWORD limit = argc > 4 ? DWORD(_wtoi(argv[4])) : 10000, start = GetTickCount();
    for (;;) {
      if (!RegisterHotKey(nullptr, 1, mods, vk)) return 0;
      UnregisterHotKey(nullptr, 1);
      if (GetTickCount() - start > limit) return 1;
      Sleep(5);
    }
  }
  if (cmd == L"gone") return WaitFor(cls, ms, false);
  HWND w = Find(cls);
  if (!w) {
    std::fprintf(stderr, "e2ectl: no window of that class\n");
    return 1;
  }
  if (cmd == L"visible") return IsWindowVisible(w) ? 0 : 1;
  if (cmd == L"rect") {
    RECT r{}, c{};
    GetWindowRect(w, &r);
    GetClientRect(w, &c);
    std::printf("%ld %ld %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom, c.right, c.bottom);
    return 0;
  }
  if (cmd == L"close") return PostMessageW(w, WM_CLOSE, 0, 0) ? 0 : 1;
  if (cmd == L"send" && argc >= 6) {
    LRESULT r = SendMessageW(w, UINT(_wtoi(argv[3])), WPARAM(_wtoi(argv[4])), LPARAM(_wtoi(argv[5])));
    std::printf("%lld\n", static_cast<long long>(r));
    return 0;
  }
  if (cmd == L"front") {
    SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(w);
    SetForegroundWindow(w);
    return 0;
  }
  if (cmd == L"calls") {
    // The test browser answers its count on any of its page views.
    HWND view = nullptr;
    EnumChildWindows(w, FindView, LPARAM(&view));
    DWORD_PTR served = 0;
    UINT message = RegisterWindowMessageW(L"TovanelTestBrowserCalls");
    WPARAM log = argc > 3 && std::wstring(argv[3]) == L"log" ? 1 : 0;
    if (!view || !SendMessageTimeoutW(view, message, log, 0, SMTO_ABORTIFHUNG, 5000, &served)) {
      std::fprintf(stderr, "e2ectl: no page view answers\n");
      return 1;
    }
    std::printf("%lld\n", static_cast<long long>(served));
    return 0;
  }
  if (cmd == L"windows") {
    WindowCount count;
    GetWindowThreadProcessId(w, &count.pid);
    EnumWindows(CountTopLevel, LPARAM(&count));
    std::printf("%d\n", count.windows);
    return 0;
  }
  if (cmd == L"title") {
    wchar_t buf[512] = {};
    GetWindowTextW(w, buf, 512);
    std::printf("%s\n", Utf8(buf).c_str());
    return 0;
  }
  if (cmd == L"click" && argc >= 5) {
    POINT p{_wtoi(argv[3]), _wtoi(argv[4])};
    ClientToScreen(w, &p);
    SetCursorPos(p.x, p.y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
    return 0;
  }
  std::fprintf(stderr, "e2ectl: unknown command\n");
  return 2;
}
