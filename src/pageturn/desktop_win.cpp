#include "pageturn/desktop_win.h"

#include <windows.h>
#include <tlhelp32.h>

#include "base/codepage_win.h"
#include "base/unique_handle_win.h"

namespace tovanel {

namespace {

HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle FromHwnd(HWND window) { return reinterpret_cast<WindowHandle>(window); }

}  // namespace

WindowHandle WinDesktop::FindTopLevel(std::string_view window_class) {
  return FromHwnd(FindWindowW(Widen(window_class).c_str(), nullptr));
}

WindowHandle WinDesktop::FindNext(WindowHandle parent, WindowHandle after,
                                  std::optional<std::string_view> window_class,
                                  std::optional<std::string_view> title) {
  std::wstring wide_class = window_class ? Widen(*window_class) : std::wstring();
  std::wstring wide_title = title ? Widen(*title) : std::wstring();
  return FromHwnd(FindWindowExW(ToHwnd(parent), ToHwnd(after),
                                window_class ? wide_class.c_str() : nullptr,
                                title ? wide_title.c_str() : nullptr));
}

bool WinDesktop::IsVisible(WindowHandle window) {
  return window != 0 && IsWindowVisible(ToHwnd(window)) != FALSE;
}

std::string WinDesktop::Title(WindowHandle window) {
  if (window == 0) return {};
  int length = GetWindowTextLengthW(ToHwnd(window));
  if (length <= 0) return {};
  std::wstring text(size_t(length) + 1, L'\0');
  int copied = GetWindowTextW(ToHwnd(window), text.data(), length + 1);
  text.resize(size_t(copied > 0 ? copied : 0));
  return Narrow(text);
}

// Windows gives a child window's placement relative to its parent's client area. Wine (8.0) does
// so for the windows of the calling process, but gives another process's child windows in screen
// coordinates, and those are the ones discovery reads. A child in its normal state is where its
// normal position says, so its rectangle is read from where it is, relative to the parent; the
// platform's placement is used only for a minimised or maximised child, whose normal position
// lies elsewhere.
std::optional<WindowRect> WinDesktop::NormalPosition(WindowHandle window) {
  HWND hwnd = ToHwnd(window);
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  if (window == 0 || !GetWindowPlacement(hwnd, &placement)) return std::nullopt;
  RECT r = placement.rcNormalPosition;
  const bool child = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
  if (child && !IsIconic(hwnd) && !IsZoomed(hwnd)) {
    RECT now;
    if (!GetWindowRect(hwnd, &now)) return std::nullopt;
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&now), 2);
    r = now;
  }
  return WindowRect{r.left, r.top, r.right, r.bottom};
}

std::optional<std::uint32_t> WinDesktop::ProcessId(WindowHandle window) {
  DWORD pid = 0;
  if (window == 0 || GetWindowThreadProcessId(ToHwnd(window), &pid) == 0 || pid == 0)
    return std::nullopt;
  return pid;
}

std::vector<ProcessEntry> WinDesktop::ProcessSnapshot() {
  std::vector<ProcessEntry> entries;
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return entries;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    entries.push_back({entry.th32ProcessID, Narrow(entry.szExeFile)});
  }
  return entries;
}

}  // namespace tovanel
