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
//   e2ectl clicktext CLASS TEXT      click the child control whose text is TEXT (a button or
//                                    check box gets BM_CLICK, any other control a left click);
//                                    posted, so a message box it opens does not hold e2ectl
//   e2ectl checked CLASS TEXT        exit 0 when the check box whose text is TEXT is ticked
//   e2ectl msgbox CLASS [MS] [cancel] wait for a message box of the process that owns the
//                                    window, print its text, press OK (or Cancel)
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

// The first descendant of a window whose text is exactly `text`.
struct TextSearch {
  const wchar_t* text;
  HWND found = nullptr;
};

BOOL CALLBACK MatchText(HWND child, LPARAM p) {
  auto* search = reinterpret_cast<TextSearch*>(p);
  wchar_t text[256] = {};
  GetWindowTextW(child, text, 256);
  if (lstrcmpW(text, search->text) != 0) return TRUE;
  search->found = child;
  return FALSE;
}

HWND ChildWithText(HWND top, const wchar_t* text) {
  TextSearch search{text};
  EnumChildWindows(top, MatchText, LPARAM(&search));
  return search.found;
}

// A visible message box (dialog class #32770) of one process, and its static texts.
struct DialogSearch {
  DWORD pid = 0;
  HWND found = nullptr;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM p) {
  auto* search = reinterpret_cast<DialogSearch*>(p);
  wchar_t cls[16] = {};
  GetClassNameW(window, cls, 16);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != search->pid || lstrcmpW(cls, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

BOOL CALLBACK CollectStatic(HWND child, LPARAM p) {
  wchar_t cls[16] = {}, text[1024] = {};
  GetClassNameW(child, cls, 16);
  GetWindowTextW(child, text, 1024);
  if (lstrcmpiW(cls, L"Static") == 0 && text[0]) *reinterpret_cast<std::wstring*>(p) += text;
  return TRUE;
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
  if (cmd == L"msgbox") {
    HWND owner = Find(cls);
    if (!owner) return 1;
    DialogSearch search;
    GetWindowThreadProcessId(owner, &search.pid);
    DWORD start = GetTickCount();
    while (EnumWindows(MatchDialog, LPARAM(&search)), !search.found) {
      if (GetTickCount() - start > ms) return 1;
      Sleep(50);
    }
    std::wstring text;
    EnumChildWindows(search.found, CollectStatic, LPARAM(&text));
    std::printf("%s\n", Utf8(text).c_str());
    const bool cancel = argc > 4 && std::wstring(argv[4]) == L"cancel";
    PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(cancel ? IDCANCEL : IDOK, BN_CLICKED),
                 LPARAM(GetDlgItem(search.found, cancel ? IDCANCEL : IDOK)));
    return 0;
  }
  HWND w = Find(cls);
  if (!w) {
    std::fprintf(stderr, "e2ectl: no window of that class\n");
    return 1;
  }
  if (cmd == L"visible") return IsWindowVisible(w) ? 0 : 1;
  if ((cmd == L"clicktext" || cmd == L"checked") && argc >= 4) {
    HWND control = ChildWithText(w, argv[3]);
    if (!control) {
      std::fprintf(stderr, "e2ectl: no control with that text\n");
      return 1;
    }
    wchar_t control_class[32] = {};
    GetClassNameW(control, control_class, 32);
    const bool button = lstrcmpiW(control_class, L"Button") == 0;
    if (cmd == L"checked") return button && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 0 : 1;
    if (button) return PostMessageW(control, BM_CLICK, 0, 0) ? 0 : 1;
    RECT r{};
    GetClientRect(control, &r);
    const LPARAM centre = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    return PostMessageW(control, WM_LBUTTONUP, 0, centre) ? 0 : 1;
  }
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
