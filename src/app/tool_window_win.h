#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/about_picture_area_win.h"
#include "app/application_window_win.h"
#include "app/control_bindings_win.h"
#include "app/link_panel_win.h"
#include "app/tool_window.h"
#include "app/panel_win.h"
#include "app/scrolling_panel_win.h"
#include "app/window_base_win.h"
#include "app/window_contract_win.h"
#include "app/window_timer_win.h"
#include "links/drop_target_win.h"
#include "links/file_reader_win.h"

namespace tovanel::app {

// The tool window "Tovanel 1.3" on screen: always on top, fixed size, minimise only. It draws
// the controls of its ToolWindow and forwards every input to them; the behaviour is the
// ToolWindow's. Its three bands are panels: the top bar, the settings panel (the header row and
// four pages without tabs) and the link panel below.
class WinToolWindow final : public WindowBase, public ToolWindowScreen, public LinkViewPort {
 public:
  static constexpr const wchar_t* kClassName = kToolWindowClass;

  WinToolWindow(ApplicationWindow& application, HICON icon);
  ~WinToolWindow() override;

  // Creates the window and its controls, builds the ToolWindow and runs its creation steps.
  // The window stays hidden. `services.screen` and `services.link_view` must be this window.
  bool Create(ToolWindowServices services);
  ToolWindow& tool_window() { return *tool_window_; }
  // The About page's picture: made with the controls, before the creation steps run.
  AboutPictureArea& about_picture_area() { return about_picture_area_; }

  // Brings every control up to its model. The message loop runs it after each message, since
  // models also change outside this window's messages (a hotkey press, the tray menu).
  void Sync();

  // ToolWindowScreen
  bool IsVisible() override { return IsWindowVisible(hwnd()) != FALSE; }
  bool IsMinimized() override { return IsIconic(hwnd()) != FALSE; }
  void ShowWindow() override;
  void HideWindow() override;
  void RestoreWindow() override;
  void ShowApplicationWindow() override { application_.Show(); }
  void HideApplicationWindow() override { application_.Hide(); }
  void Close() override;
  void SetClientHeight(int height) override;
  ScreenRect Bounds() override;
  void MoveTo(int left, int top) override;
  ScreenRect Screen() override;
  int Scale(int pixels_at_96_dpi) override;
  int ClientHeight() override;

  // LinkViewPort
  void ShowLinkPage(std::string_view utf8_html) override { link_view_.ShowPage(utf8_html); }
  void RegisterDropTarget() override;
  void RevokeDropTarget() override;

  LinkPanel& link_view() { return link_view_; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  struct Placed {
    HWND window;
    RECT at_96_dpi;  // left, top, width, height in its panel
  };

  // Building (tool_window_layout_win.cpp).
  void BuildControls();
  void BuildTopBar();
  void BuildHeaderRow();
  void BuildBasicPage(Panel& page);
  void BuildAdvancedPage(Panel& page);
  void BuildAboutPage(Panel& page);
  void BuildHelpPage(Panel& page);
  HWND Add(Panel& panel, const wchar_t* window_class, DWORD style, const std::wstring& text,
           RECT at_96_dpi, DWORD ex_style = 0);
  HWND AddLabel(Panel& panel, const std::wstring& text, RECT at, COLORREF colour = CLR_INVALID);
  // `notify_focus`: the box reports gaining the focus (BS_NOTIFY), for a page that scrolls.
  void AddCheckBox(Panel& panel, ui::CheckBox& box, RECT at, bool notify_focus = false);
  void AddLinkLabel(Panel& panel, ui::Button& model, const wchar_t* text, RECT at, COLORREF colour);
  template <typename Binding, typename... Args>
  Binding& Bind(HWND window, Args&&... args);

  void CreateFonts();
  void LayOut();  // places panels and controls at the window's DPI
  void AddTooltip(HWND window, const std::string& text);
  void PushTooltips();
  // Message handlers.
  LRESULT OnCommand(WPARAM wparam, LPARAM lparam);
  LRESULT OnDrawItem(const DRAWITEMSTRUCT& item);
  bool OnSetCursor(HWND under_pointer);
  void OnShowing();
  void OnClose();
  void OnTimer();
  bool PointerOverWindow() const;
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  LRESULT OnColour(HDC dc, HWND control);
  Panel* PanelOf(HWND control);
  HBRUSH PanelBrushOf(HWND control);
  ControlBinding* BindingOf(HWND window);

  ApplicationWindow& application_;
  HICON icon_;
  std::optional<ToolWindow> tool_window_;
  UINT dpi_ = 96;
  UniqueFont font_, link_font_;
  UniqueWindow tooltip_;
  Panel top_bar_, settings_panel_, header_row_;
  LinkPanel link_view_;
  // The drop target on the top bar, registered by the creation steps.
  const CodePage* ansi_ = nullptr;
  links::WinFileReader file_reader_;
  std::optional<links::WinDropTarget> drop_target_;
  // Every 2000 ms for the whole run, also while the window is hidden: the hover rule and the
  // similar-link watch.
  WindowTimer timer_;
  // The pages' panels, in SettingsPage order. The advanced page's panel is the content of a
  // scrolling frame: it holds more than the page's height.
  Panel pages_[4];
  ScrollingPanel advanced_frame_;
  HWND PageFrame(int page) const;
  AboutPictureArea about_picture_area_;
  std::vector<Placed> placed_;
  std::vector<std::unique_ptr<ControlBinding>> bindings_;
  std::map<HWND, ControlBinding*> by_window_;
  std::map<HWND, std::string> tooltip_texts_;
  std::vector<HWND> link_labels_;
  std::map<HWND, COLORREF> label_colours_;  // plain labels drawn in their own colour
  std::optional<bool> shown_settings_panel_;
  std::optional<SettingsPage> shown_page_;
  bool syncing_ = false;
  bool ready_ = false;
};

}  // namespace tovanel::app
