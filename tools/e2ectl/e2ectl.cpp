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
//   e2ectl pixel CLASS NAME          print the colour "rrggbb" on screen at the middle of the
//                                    visible control named NAME
//   e2ectl drawn CLASS               have the window and its controls paint now (before a
//                                    screenshot): returns once they have
//   e2ectl windows CLASS             print how many windows the owning process has (USER objects)
//   e2ectl taken VK MODS [MS]        wait until another program holds the hotkey (our own
//                                    RegisterHotKey is refused): tovanel.exe is ready for keys
//   e2ectl free VK MODS [MS]         wait until no program holds the hotkey: tovanel.exe has
//                                    let go of it (paused)
//   e2ectl fgswitch BROWSER OTHER VK MODS [N]
//                                    N times (20): bring window BROWSER to the front, press
//                                    Shift and wait until the hotkey is taken, then bring OTHER
//                                    to the front, press Shift, and time how long the hotkey
//                                    stays taken from the switch; prints each time and their
//                                    median in milliseconds
//   e2ectl panel-links CLASS         print the link panel's entries as read by a screen reader
//                                    (MSAA), one "name<TAB>address" line each (UTF-8)
//   e2ectl panel-open CLASS N        do the default action (open) of entry N (from 1)
//   e2ectl drag CLASS X Y OFFERS...  a real OLE drag dropped at client point X Y (see
//                                    drag_verb.cpp for the formats it can offer)
//   e2ectl clicktext CLASS TEXT      click the child control whose text is TEXT (a button or
//                                    check box gets BM_CLICK, any other control a left click);
//                                    posted, so a message box it opens does not hold e2ectl
//   e2ectl checked CLASS TEXT        exit 0 when the check box whose text is TEXT is ticked
//   e2ectl named CLASS TEXT [MS]     wait until the window has a control (shown or not) whose
//                                    text is TEXT: the tool window names its picture buttons in
//                                    its first update, once its creation (settings, hotkeys) is
//                                    done
//   e2ectl glyph CLASS TEXT N [MS]   wait until the picture button whose text is TEXT shows
//                                    picture N (its "TovanelGlyph" property): the lamp shows 0
//                                    once the hotkeys are registered again, 1 once paused
//   e2ectl msgbox CLASS [MS] [BUTTON] wait for a message box of the process that owns the
//                                    window, print its text, press OK (or BUTTON: cancel, yes,
//                                    no)
//   e2ectl panel-menu CLASS N [MS]   choose item N of the link panel's right-click menu (N < 0:
//                                    from the bottom), see dialog_verbs.h
//   e2ectl savedlg CLASS PATH TYPE [MS] fill in and accept a save dialog of the window's
//                                    process: file type TYPE (from 1), file name PATH
//   e2ectl calls CLASS [log]         print the calls across processes the test browser (top
//                                    window CLASS) has served so far; "log" also logs them
// CLASS names a top-level window class, or a window itself as "hwnd:NUMBER" (decimal or 0x
// hex). The panel verbs read the first link panel (class TovanelLinkPanel) inside that window,
// or that window when it is a link panel.
//
// Controls are found by name, never by pixel positions, so that a moved or scaled control
// still gets the click meant for it.
#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "dialog_verbs.h"
#include "drag_verb.h"

namespace {

HWND Find(const wchar_t* cls) {
  if (std::wcsncmp(cls, L"hwnd:", 5) == 0) {
    HWND w = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::wcstoull(cls + 5, nullptr, 0)));
    return IsWindow(w) ? w : nullptr;
  }
  return FindWindowW(cls, nullptr);
}

constexpr const wchar_t* kLinkPanelClass = L"TovanelLinkPanel";

bool IsLinkPanel(HWND w) {
  wchar_t name[64] = {};
  GetClassNameW(w, name, 64);
  return std::wcscmp(name, kLinkPanelClass) == 0;
}

BOOL CALLBACK FirstLinkPanel(HWND child, LPARAM p) {
  if (!IsLinkPanel(child)) return TRUE;
  *reinterpret_cast<HWND*>(p) = child;
  return FALSE;
}

HWND LinkPanelIn(HWND w) {
  if (IsLinkPanel(w)) return w;
  HWND panel = nullptr;
  EnumChildWindows(w, FirstLinkPanel, reinterpret_cast<LPARAM>(&panel));
  return panel;
}

std::string Utf8(const std::wstring& w);

// The panel's entries through MSAA, as a screen reader in another process reads them.
int PanelVerb(HWND top, const std::wstring& cmd, int entry) {
  HWND panel = LinkPanelIn(top);
  if (!panel) {
    std::fprintf(stderr, "e2ectl: no link panel in that window\n");
    return 1;
  }
  CoInitialize(nullptr);
  int rc = 1;
  IAccessible* acc = nullptr;
  const HRESULT found = AccessibleObjectFromWindow(
      panel, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&acc));
  if (SUCCEEDED(found) && acc) {
    long count = 0;
    acc->get_accChildCount(&count);
    if (cmd == L"panel-links") {
      rc = 0;
      for (long i = 1; i <= count; ++i) {
        VARIANT child;
        child.vt = VT_I4;
        child.lVal = i;
        BSTR name = nullptr, value = nullptr;
        acc->get_accName(child, &name);
        acc->get_accValue(child, &value);
        std::printf("%s\t%s\n", Utf8(name ? name : L"").c_str(), Utf8(value ? value : L"").c_str());
        SysFreeString(name);
        SysFreeString(value);
      }
    } else if (entry >= 1 && entry <= count) {
      VARIANT child;
      child.vt = VT_I4;
      child.lVal = entry;
      rc = SUCCEEDED(acc->accDoDefaultAction(child)) ? 0 : 1;
    } else {
      std::fprintf(stderr, "e2ectl: the panel has %ld entries\n", count);
    }
    acc->Release();
  } else {
    std::fprintf(stderr, "e2ectl: the panel answers no IAccessible (0x%08lx)\n",
                 static_cast<unsigned long>(found));
  }
  CoUninitialize();
  return rc;
}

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

// The first control under `top` (at any depth) whose text is `name`, or whose control ID is N
// when `name` is "#N"; only visible ones unless `hidden_too` (a check box on a page not shown).
struct ControlSearch {
  std::wstring name;
  bool hidden_too = false;
  HWND found = nullptr;
};

BOOL CALLBACK MatchControl(HWND child, LPARAM p) {
  auto* search = reinterpret_cast<ControlSearch*>(p);
  if (!search->hidden_too && !IsWindowVisible(child)) return TRUE;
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

HWND FindControl(HWND top, const wchar_t* name, bool hidden_too = false) {
  ControlSearch search{name, hidden_too};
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

// Raises the window to the top of the Z-order and makes it the foreground window.
void BringToFront(HWND w) {
  SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  BringWindowToTop(w);
  SetForegroundWindow(w);
}

// A press and release of Shift through the system's input (as a user's key): the first key in
// the new window, which is when a program that watches keys rather than the front notices.
void PressShift() {
  INPUT keys[2] = {};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = VK_SHIFT;
  }
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// How long a hotkey stays taken after the browser loses the front. The probe tries to register
// the hotkey itself and lets go at once; while waiting for the key to be taken it tries only
// every 20 ms, so that its own brief hold seldom meets the program's registration (a meeting
// would leave the key with nobody: then the front is bounced and the round tried again).
int ForegroundSwitchVerb(HWND browser, HWND other, UINT vk, UINT mods, int rounds) {
  auto taken = [&] {
    if (!RegisterHotKey(nullptr, 1, mods | MOD_NOREPEAT, vk)) return true;
    UnregisterHotKey(nullptr, 1);
    return false;
  };
  std::vector<double> times;
  for (int round = 0, attempts = 0; round < rounds && attempts < rounds * 3; ++attempts) {
    BringToFront(browser);
    PressShift();
    DWORD start = GetTickCount();
    bool held = false;
    while (!(held = taken()) && GetTickCount() - start < 3000) Sleep(20);
    if (!held) {
      BringToFront(other);
      Sleep(100);  // a settling pause between attempts, not a measurement
      continue;
    }
    LARGE_INTEGER from, to;
    QueryPerformanceCounter(&from);
    BringToFront(other);
    PressShift();
    while (taken()) {
      QueryPerformanceCounter(&to);
      if (Milliseconds(from, to) > 10000) {
        std::fprintf(stderr, "e2ectl: the hotkey stayed taken for 10 s\n");
        return 1;
      }
    }
    QueryPerformanceCounter(&to);
    times.push_back(Milliseconds(from, to));
    std::printf("switch %d: %.1f ms\n", round + 1, times.back());
    ++round;
  }
  if (times.empty()) return 1;
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  std::printf("foreground release: median %.1f ms, min %.1f ms, max %.1f ms over %zu switches\n",
              sorted[sorted.size() / 2], sorted.front(), sorted.back(), sorted.size());
  return int(times.size()) == rounds ? 0 : 1;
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

// Polls `done` every 20 ms for up to `limit` ms: 0 once it holds, 1 when the time ran out.
template <typename Done>
int WaitUntil(DWORD limit, Done done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > limit) return 1;
    Sleep(20);
  }
  return 0;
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
  if (cmd == L"drag") return tovanel::e2ectl::RunDragVerb(argc, argv);
  if (cmd == L"wait") return WaitFor(cls, ms, true);
  if ((cmd == L"taken" || cmd == L"free") && argc >= 4) {
    UINT vk = UINT(_wtoi(argv[2])), mods = UINT(_wtoi(argv[3]));
    DWORD limit = argc > 4 ? DWORD(_wtoi(argv[4])) : 10000;
    return WaitForHotKey(vk, mods, limit, cmd == L"taken");
  }
  if (cmd == L"fgswitch" && argc >= 6) {
    HWND browser = Find(argv[2]), other = Find(argv[3]);
    if (!browser || !other) return 1;
    int rounds = argc > 6 ? _wtoi(argv[6]) : 20;
    return ForegroundSwitchVerb(browser, other, UINT(_wtoi(argv[4])), UINT(_wtoi(argv[5])),
                                rounds);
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
    const std::wstring button = argc > 4 ? argv[4] : L"ok";
    const int id = button == L"cancel" ? IDCANCEL
                   : button == L"yes"  ? IDYES
                   : button == L"no"   ? IDNO
                                       : IDOK;
    if (!GetDlgItem(search.found, id)) {
      std::fprintf(stderr, "e2ectl: the box has no such button\n");
      return 1;
    }
    PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 LPARAM(GetDlgItem(search.found, id)));
    return 0;
  }
  HWND w = Find(cls);
  if (!w) {
    std::fprintf(stderr, "e2ectl: no window of that class\n");
    return 1;
  }
  if (cmd == L"panel-links") return PanelVerb(w, cmd, 0);
  if (cmd == L"panel-menu" && argc >= 4) {
    HWND panel = LinkPanelIn(w);
    if (!panel) {
      std::fprintf(stderr, "e2ectl: no link panel in that window\n");
      return 1;
    }
    return tovanel::e2ectl::RunPanelMenuVerb(panel, _wtoi(argv[3]),
                                             argc > 4 ? DWORD(_wtoi(argv[4])) : 10000);
  }
  if (cmd == L"savedlg" && argc >= 5)
    return tovanel::e2ectl::RunSaveDialogVerb(w, argv[3], _wtoi(argv[4]),
                                              argc > 5 ? DWORD(_wtoi(argv[5])) : 10000);
  if (cmd == L"panel-open" && argc >= 4) return PanelVerb(w, cmd, _wtoi(argv[3]));
  if (cmd == L"visible") return IsWindowVisible(w) ? 0 : 1;
  if (cmd == L"named" && argc >= 4) {
    const DWORD limit = argc > 4 ? DWORD(_wtoi(argv[4])) : 10000;
    return WaitUntil(limit, [&] { return FindControl(w, argv[3], /*hidden_too=*/true) != nullptr; });
  }
  if (cmd == L"glyph" && argc >= 5) {
    const INT_PTR wanted = _wtoi(argv[4]) + 1;  // the property holds the index plus one
    const DWORD limit = argc > 5 ? DWORD(_wtoi(argv[5])) : 10000;
    return WaitUntil(limit, [&] {
      HWND control = FindControl(w, argv[3], /*hidden_too=*/true);
      return control && INT_PTR(GetPropW(control, L"TovanelGlyph")) == wanted;
    });
  }
  if ((cmd == L"clicktext" || cmd == L"checked") && argc >= 4) {
    HWND control = FindControl(w, argv[3], /*hidden_too=*/true);
    if (!control) {
      std::fprintf(stderr, "e2ectl: no control with that text\n");
      return 1;
    }
    wchar_t control_class[32] = {};
    GetClassNameW(control, control_class, 32);
    const bool button = lstrcmpiW(control_class, L"Button") == 0;
    if (cmd == L"checked")
      return button && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 0 : 1;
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
    LRESULT r =
        SendMessageW(w, UINT(_wtoi(argv[3])), WPARAM(_wtoi(argv[4])), LPARAM(_wtoi(argv[5])));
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
  if (cmd == L"drawn") {
    // Paints at once, the controls too, through messages sent to the window's thread: they
    // have painted when this returns.
    return RedrawWindow(w, nullptr, nullptr,
                        RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW)
               ? 0
               : 1;
  }
  if ((cmd == L"pixel" || cmd == L"control" || cmd == L"click") && argc >= 4) {
    HWND control = FindControl(w, argv[3]);
    if (!control) {
      std::fprintf(stderr, "e2ectl: no visible control of that name\n");
      return 1;
    }
    RECT r{};
    GetWindowRect(control, &r);
    if (cmd == L"pixel") {
      HDC screen = GetDC(nullptr);
      COLORREF colour = GetPixel(screen, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
      ReleaseDC(nullptr, screen);
      if (colour == CLR_INVALID) return 1;
      std::printf("%02x%02x%02x\n", GetRValue(colour), GetGValue(colour), GetBValue(colour));
      return 0;
    }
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
