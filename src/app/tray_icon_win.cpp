/*
 * Keeps a notification-area icon in step with what the program wants shown. wanted_ records the
 * program's request and added_ the shell's state, so the icon comes back after the shell restarts.
 * A hidden top-level window receives the shell's mouse callbacks. A timer set to the double-click
 * time lets TrayClickTracker tell a single click from a double click. A right press opens a popup
 * menu built from menu_items_.
 */
#include "app/tray_icon_win.h"

#include <shellapi.h>

#include "app/image_win.h"
#include "base/codepage_win.h"

namespace tovanel::app {

namespace {
constexpr UINT_PTR kClickTimer = 1;
}

TrayIcon::~TrayIcon() {
  // Runs before DestroyNow, since deleting the icon needs the window handle.
  RemoveIcon();
  DestroyNow();
}

bool TrayIcon::Create() {
  images_[0] = IconOf(DrawTrayImage(kImageSize, true));
  images_[1] = IconOf(DrawTrayImage(kImageSize, false));
  taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
  // A parentless popup is a top-level window, so it receives the TaskbarCreated broadcast.
  return CreateBound({kClassName}, {0, WS_POPUP, L"Tovanel", 0, 0, 0, 0, nullptr, 0});
}

bool TrayIcon::Notify(DWORD action) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = hwnd();
  data.uID = kIconId;
  // Every call sends the message, the image and the hint, so an NIM_MODIFY also carries whichever
  // of the two was not changed.
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kCallbackMessage;
  data.hIcon = images_[size_t(image_)].get();
  lstrcpynW(data.szTip, hint_.c_str(), int(std::size(data.szTip)));
  return Shell_NotifyIconW(action, &data) != FALSE;
}

void TrayIcon::AddIcon() {
  // Set even when nothing can be added yet, so that a later TaskbarCreated adds the icon.
  wanted_ = true;
  if (added_ || !hwnd()) return;
  // A refused add leaves added_ false, so the next TaskbarCreated tries again.
  added_ = Notify(NIM_ADD);
}

void TrayIcon::RemoveIcon() {
  wanted_ = false;
  if (!added_) return;
  Notify(NIM_DELETE);
  added_ = false;
}

void TrayIcon::SetImage(int index) {
  // Any index other than 1 selects the coloured image.
  image_ = index == 1 ? 1 : 0;
  if (added_) Notify(NIM_MODIFY);
}

void TrayIcon::SetHint(std::string_view hint) {
  hint_ = Widen(CutTrayHint(hint, code_page_));
  if (added_) Notify(NIM_MODIFY);
}

void TrayIcon::OnShellMouse(UINT mouse_message) {
  switch (mouse_message) {
    case WM_LBUTTONDOWN:
      if (clicks_.Press()) click_timer_.Start(hwnd(), kClickTimer, GetDoubleClickTime());
      break;
    case WM_LBUTTONUP:
      if (clicks_.Release() && on_click) on_click();
      break;
    case WM_LBUTTONDBLCLK:
      clicks_.DoubleClick();
      click_timer_.Stop();
      break;
    case WM_RBUTTONDOWN:
      OpenMenu();
      break;
  }
}

void TrayIcon::OpenMenu() {
  UniqueMenu menu(CreatePopupMenu());
  if (!menu) return;
  for (size_t i = 0; i < menu_items_.size(); ++i) {
    const ui::MenuItem* item = menu_items_[i];
    if (!item) {
      AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING | (item->checked ? MF_CHECKED : MF_UNCHECKED);
    // Ids start at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when nothing is chosen.
    AppendMenuW(menu.get(), flags, i + 1, Widen(item->caption).c_str());
  }
  // Without the foreground the menu would not close when the user clicks elsewhere.
  SetForegroundWindow(foreground_window && IsWindowVisible(foreground_window) ? foreground_window
                                                                              : hwnd());
  POINT at{};
  GetCursorPos(&at);
  UINT chosen = UINT(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                    at.x, at.y, 0, hwnd(), nullptr));
  // The posted empty message follows the documented TrackPopupMenu practice, so that the next menu
  // opening works properly.
  PostMessageW(hwnd(), WM_NULL, 0, 0);
  // With three items, choosing the second returns 2, which clicks menu_items_[1]; separators have
  // no id and are skipped.
  if (chosen >= 1 && chosen <= menu_items_.size() && menu_items_[chosen - 1])
    menu_items_[chosen - 1]->Click();
}

LRESULT TrayIcon::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kCallbackMessage && wparam == kIconId) {
    OnShellMouse(UINT(lparam));
    return 0;
  }
  if (message == WM_TIMER && wparam == kClickTimer) {
    click_timer_.Stop();
    // The timer ran out without a double click, so the tracker may count the press as one click.
    if (clicks_.TimerElapsed() && on_click) on_click();
    return 0;
  }
  if (taskbar_created_ && message == taskbar_created_) {
    // The shell started (again): the icon it knew is gone, or it was not there to take it.
    added_ = false;
    if (wanted_) AddIcon();
    return 0;
  }
  return Default(message, wparam, lparam);
}

}  // namespace tovanel::app
