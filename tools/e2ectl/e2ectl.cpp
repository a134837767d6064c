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
//   e2ectl control CLASS NAME        print the screen rectangle "left top right bottom" of the
//                                    window's visible control named NAME: its window text, or
//                                    "#N" for the control ID N
//   e2ectl click CLASS NAME          left click in the middle of that control (SendInput)
//   e2ectl drawn CLASS               have the window and its controls paint now (before a
//                                    screenshot): returns once they have
//   e2ectl windows CLASS             print how many windows the owning process has (USER objects)
//   e2ectl taken VK MODS [MS]        wait until another program holds the hotkey (our own
//                                    RegisterHotKey is refused): tovanel.exe is ready for keys
//   e2ectl free VK MODS [MS]         wait until no program holds the hotkey: tovanel.exe has
//                                    let go of it (paused)
//
// Controls are found by name, never by pixel positions, so that a moved or scaled control
// still gets the click meant for it.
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

// The first visible control under `top` (at any depth) whose text is `name`, or whose control ID
// is N when `name` is "#N".
struct ControlSearch {
  std::wstring name;
  HWND found = nullptr;
};

BOOL CALLBACK MatchControl(HWND child, LPARAM p) {
  auto* search = reinterpret_cast<ControlSearch*>(p);
  if (!IsWindowVisible(child)) return TRUE;
  bool match;
  if (search->name.size() > 1 && search->name[0] == L'#') {
    match = GetDlgCtrlID(child) == _wtoi(search->name.c_str() + 1);
  } else {
    wchar_t text[256] = {};
    GetWindowTextW(child, text, 256);
    match = search->name == text;
  }
  if (!match) return TRUE;
  search->found = child;
  return FALSE;
}

HWND FindControl(HWND top, const wchar_t* name) {
  ControlSearch search{name};
  EnumChildWindows(top, MatchControl, LPARAM(&search));
  return search.found;
}

// Waits until registering the hotkey ourselves is refused (`held`) or succeeds (not `held`).
int WaitForHotKey(UINT vk, UINT mods, DWORD limit, bool held) {
  DWORD start = GetTickCount();
  for (;;) {
    bool refused = !RegisterHotKey(nullptr, 1, mods | MOD_NOREPEAT, vk);
    if (!refused) UnregisterHotKey(nullptr, 1);
    if (refused == held) return 0;
    if (GetTickCount() - start > limit) return 1;
    Sleep(5);
  }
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
  if ((cmd == L"taken" || cmd == L"free") && argc >= 4) {
    UINT vk = UINT(_wtoi(argv[2])), mods = UINT(_wtoi(argv[3]));
    DWORD limit = argc > 4 ? DWORD(_wtoi(argv[4])) : 10000;
    return WaitForHotKey(vk, mods, limit, cmd == L"taken");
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
  if (cmd == L"drawn") {
    // Paints at once, the controls too, through messages sent to the window's thread: they
    // have painted when this returns.
    return RedrawWindow(w, nullptr, nullptr,
                        RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW)
               ? 0
               : 1;
  }
  if ((cmd == L"control" || cmd == L"click") && argc >= 4) {
    HWND control = FindControl(w, argv[3]);
    if (!control) {
      std::fprintf(stderr, "e2ectl: no visible control of that name\n");
      return 1;
    }
    RECT r{};
    GetWindowRect(control, &r);
    if (cmd == L"control") {
      std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
      return 0;
    }
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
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
