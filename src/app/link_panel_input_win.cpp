// The link panel's keyboard, scroll bar and right-click menu.
#include "app/link_panel_win.h"

#include "app/clipboard_text_win.h"
#include "app/link_panel_texts.h"
#include "base/codepage_win.h"

namespace tovanel::app {

using links::FocusMove;

LRESULT LinkPanel::DialogCode(const MSG* message) const {
  // Arrows always go to the panel; Tab and Enter are claimed only when the panel can use them, so
  // the dialog keeps its usual handling otherwise.
  LRESULT code = DLGC_WANTARROWS;
  if (message && message->message == WM_KEYDOWN) {
    // Tab moves between the entries and leaves the panel after the last (or, with Shift,
    // before the first); Enter opens the focused entry instead of pressing the default button.
    const bool back = GetKeyState(VK_SHIFT) < 0;
    if (message->wParam == VK_TAB && model_.CanMove(back ? FocusMove::kPrevious : FocusMove::kNext))
      code |= DLGC_WANTTAB;
    if (message->wParam == VK_RETURN && model_.focus() >= 0) code |= DLGC_WANTALLKEYS;
  }
  return code;
}

void LinkPanel::OnKeyDown(WPARAM key) {
  // Focus and offset are captured first so that only a real change is reported.
  const int focus = model_.focus(), offset = model_.offset();
  switch (key) {
    case VK_TAB:
      model_.MoveFocus(GetKeyState(VK_SHIFT) < 0 ? FocusMove::kPrevious : FocusMove::kNext);
      break;
    case VK_DOWN:
    case VK_RIGHT:
      model_.MoveFocus(FocusMove::kNext);
      break;
    case VK_UP:
    case VK_LEFT:
      model_.MoveFocus(FocusMove::kPrevious);
      break;
    case VK_HOME:
      model_.MoveFocus(FocusMove::kFirst);
      break;
    case VK_END:
      model_.MoveFocus(FocusMove::kLast);
      break;
    case VK_PRIOR:
      model_.ScrollPages(-1);
      break;
    case VK_NEXT:
      model_.ScrollPages(1);
      break;
    case VK_RETURN:
      // Enter opens the entry and returns at once, reporting no focus or scroll change.
      Open(model_.focus());
      return;
    default:
      return;
  }
  if (model_.focus() != focus) FocusChanged();
  if (model_.offset() != offset) ScrolledOrMoved();
}

void LinkPanel::OnVerticalScroll(WORD request) {
  const int offset = model_.offset();
  switch (request) {
    case SB_LINEUP:
      model_.ScrollLines(-1);
      break;
    case SB_LINEDOWN:
      model_.ScrollLines(1);
      break;
    case SB_PAGEUP:
      model_.ScrollPages(-1);
      break;
    case SB_PAGEDOWN:
      model_.ScrollPages(1);
      break;
    case SB_TOP:
      model_.ScrollTo(0);
      break;
    case SB_BOTTOM:
      model_.ScrollTo(model_.max_offset());
      break;
    // While the thumb is dragged, the live position comes from nTrackPos, because the scroll bar's
    // own position is only updated afterwards.
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(hwnd(), SB_VERT, &info)) model_.ScrollTo(info.nTrackPos);
      break;
    }
  }
  if (model_.offset() != offset) ScrolledOrMoved();
}

LinkPanel::ContextMenu LinkPanel::MenuAt(const POINT* point) const {
  ContextMenu menu;
  // From the mouse, the entry is the link under the point in client coordinates; from the
  // keyboard, it is the focused entry; -1 means none.
  menu.entry = point ? model_.LinkAt(point->x, point->y) : model_.focus();
  menu.copy_address = menu.entry >= 0 && !model_.entries()[size_t(menu.entry)].address.empty();
  // When all_links_text is set, its text decides whether there is anything to copy; otherwise any
  // entry counts.
  menu.copy_all_links = all_links_text ? !all_links_text().empty() : !model_.entries().empty();
  menu.open_all = menu.copy_all_links && on_open_all != nullptr;
  menu.save_as = menu.copy_all_links && on_save_as != nullptr;
  return menu;
}

bool LinkPanel::RunMenuCommand(MenuCommand command, int entry) {
  std::string text;
  switch (command) {
    case MenuCommand::kOpenAll:
    case MenuCommand::kSaveAs: {
      // Open all and Save as are checked again against the current menu state, so a command whose
      // item would be grayed does nothing and returns false.
      const ContextMenu menu = MenuAt(nullptr);
      const bool open = command == MenuCommand::kOpenAll;
      if (!(open ? menu.open_all : menu.save_as)) return false;
      (open ? on_open_all : on_save_as)();
      return true;
    }
    case MenuCommand::kCopyAddress:
      // The entry is range-checked because the list may have changed since the menu was built.
      if (entry < 0 || entry >= EntryCount()) return false;
      text = model_.entries()[size_t(entry)].address;
      break;
    case MenuCommand::kCopyAllLinks:
      text = all_links_text ? all_links_text() : links::EntriesAsText(model_.entries());
      break;
  }
  // Nothing is copied when there is no text, for example for an entry without an address.
  if (text.empty()) return false;
  const std::wstring wide = Widen(text);
  // When put_text is set, it takes the place of the clipboard.
  return put_text ? put_text(hwnd(), wide) : PutTextOnClipboard(hwnd(), wide);
}

void LinkPanel::ShowContextMenu(LPARAM lparam) {
  // The coordinates are signed, so a point left of or above the primary monitor comes out negative
  // rather than as a large positive value.
  POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
  // An lParam of -1 means the menu was opened from the keyboard.
  const bool from_keyboard = lparam == -1;
  ContextMenu menu;
  if (from_keyboard) {
    menu = MenuAt(nullptr);
    RECT rect{};
    // A keyboard menu opens below the focused entry's box, or at the client area's top-left corner
    // when no entry is focused or shown.
    if (menu.entry >= 0 && EntryScreenRect(menu.entry, rect)) {
      at = {rect.left, rect.bottom};
    } else {
      at = {0, 0};
      ClientToScreen(hwnd(), &at);
    }
  } else {
    POINT client = at;
    ScreenToClient(hwnd(), &client);
    menu = MenuAt(&client);
  }
  UniqueMenu popup(CreatePopupMenu());
  if (!popup) return;
  AppendMenuW(popup.get(), MF_STRING | (menu.copy_address ? 0 : MF_GRAYED),
              UINT(MenuCommand::kCopyAddress), Widen(link_panel_texts::kCopyAddress).c_str());
  AppendMenuW(popup.get(), MF_STRING | (menu.copy_all_links ? 0 : MF_GRAYED),
              UINT(MenuCommand::kCopyAllLinks), Widen(link_panel_texts::kCopyAllLinks).c_str());
  AppendMenuW(popup.get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuW(popup.get(), MF_STRING | (menu.open_all ? 0 : MF_GRAYED), UINT(MenuCommand::kOpenAll),
              Widen(link_panel_texts::kOpenAllLinks).c_str());
  AppendMenuW(popup.get(), MF_STRING | (menu.save_as ? 0 : MF_GRAYED), UINT(MenuCommand::kSaveAs),
              Widen(link_panel_texts::kSaveLinksAs).c_str());
  const UINT chosen = UINT(TrackPopupMenu(
      popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, hwnd(), nullptr));
  // The command uses the entry found when the menu opened, not the one under the pointer now.
  if (chosen) RunMenuCommand(MenuCommand(chosen), menu.entry);
}

}  // namespace tovanel::app
