#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "app/link_panel_accessible_win.h"
#include "app/window_base_win.h"
#include "links/link_panel_model.h"

// The link panel: a child window that shows the link page (links, line breaks, list items,
// non-breaking spaces, in the page's font size scaled to the window's DPI), wraps Chinese and
// Latin text, scrolls with the wheel and its scroll bar, shows a hand and an underline over a
// link, can be used from the keyboard, and is read by screen readers through MSAA. It never
// navigates: every navigation it starts goes out through on_before_navigate.
namespace tovanel::app {

// A navigation the panel starts: a listed link (no target frame) or OpenAddress's request.
struct NavigationRequest {
  std::string address;
  std::string target_frame;
};

class LinkPanel final : public WindowBase, private AccessibleLinkList {
 public:
  static constexpr const wchar_t* kClassName = L"TovanelLinkPanel";

  // The commands of the right-click menu (also its item identifiers).
  enum class MenuCommand : UINT { kCopyAddress = 1, kCopyAllLinks = 2, kOpenAll = 3, kSaveAs = 4 };
  // The menu as it would open at a point: the entry under it and which items are enabled.
  struct ContextMenu {
    int entry = -1;
    bool copy_address = false;
    bool copy_all_links = false;
    bool open_all = false;
    bool save_as = false;
  };

  LinkPanel() = default;
  ~LinkPanel() override;

  // A tab stop; the parent places it.
  bool Create(HWND parent, UINT_PTR id = 0);

  // Shows a link page (UTF-8 HTML). The scroll position and the focused entry stay as far as
  // the new page allows.
  void ShowPage(std::string_view utf8_html);
  // Measures and lays the page out again for the window's DPI, after the window moved to a
  // monitor of another DPI (the panel does so itself on WM_DPICHANGED_AFTERPARENT).
  void UpdateDpi();
  // The program's request to open an address in a frame ("_blank": a new window).
  void OpenAddress(std::string_view address, std::string_view target_frame);

  // Every navigation the panel starts, a click or Enter on a link or OpenAddress. An exception
  // it throws reaches the program's general error report (or, from a screen reader's default
  // action, ends that call with a failure).
  std::function<void(const NavigationRequest&)> on_before_navigate;
  // What "copy all" copies (UTF-8 lines of text, tab, address): the program's collected links.
  // Unset: the entries of the page shown.
  std::function<std::string()> all_links_text;
  // "Open all" and "save as": the program's handling of its collected links. Each item is
  // enabled while its handler is set and there are links (those "copy all" would copy).
  std::function<void()> on_open_all;
  std::function<void()> on_save_as;
  // Where the copy commands put their text: the clipboard unless a test says otherwise.
  std::function<bool(HWND owner, std::wstring_view text)> put_text;

  // The menu at a client point, or at the focused entry for the keyboard (Shift+F10, the menu
  // key) when `point` is null.
  ContextMenu MenuAt(const POINT* point) const;
  // Runs a menu command for the entry the menu was opened over. False when there was nothing
  // to copy or act on, or the clipboard refused.
  bool RunMenuCommand(MenuCommand command, int entry);

  const links::LinkPanelModel& model() const { return model_; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  // AccessibleLinkList
  HWND window() const override { return hwnd(); }
  int EntryCount() const override { return int(model_.entries().size()); }
  std::wstring EntryName(int entry) const override;
  std::wstring EntryAddress(int entry) const override;
  bool EntryScreenRect(int entry, RECT& rect) const override;
  bool EntryInView(int entry) const override;
  int FocusedEntry() const override { return model_.focus(); }
  int HotEntry() const override { return model_.hover(); }
  int EntryAtScreen(POINT point) const override;
  void OpenEntry(int entry) override;
  void FocusEntry(int entry) override;

  void Open(int entry);
  void Relayout();
  void UpdateScrollBar();
  void ScrolledOrMoved();
  void FocusChanged();
  void HoverAt(POINT client);
  void HoverAtCursor();  // after the page moved under a pointer that stood still
  void InvalidateEntry(int entry);
  void Paint(HDC dc, const RECT& area);
  void MakeFonts();
  void ShowContextMenu(LPARAM lparam);
  links::LayoutMetrics Metrics() const;
  // link_panel_input_win.cpp: the keyboard, the scroll bar, the menu.
  LRESULT DialogCode(const MSG* message) const;
  void OnKeyDown(WPARAM key);
  void OnVerticalScroll(WORD request);

  links::LinkPanelModel model_;
  UINT dpi_ = 96;
  double font_points_ = 0;  // the size the fonts were made for
  UniqueFont font_, underlined_font_;
  int pressed_ = -1;  // the entry a left press started on
  bool tracking_leave_ = false;
  LinkListAccessible* accessible_ = nullptr;  // one reference, created on first request
};

}  // namespace tovanel::app
