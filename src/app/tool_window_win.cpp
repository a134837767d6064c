/*
 * Joins the tool window's Win32 window to its ToolWindow, which holds the behaviour. Create builds
 * the window, fonts, controls and the ToolWindow, then runs the creation steps. OnMessage turns
 * window messages into ToolWindow calls. Each handler that changes a model ends with Sync, which
 * pushes every binding to its model, re-lays the bands when the settings panel or page changed,
 * and refreshes the tooltips. ready_ and syncing_ together keep Sync and OnCommand quiet while the
 * window is being built, torn down or synced.
 */
#include "app/tool_window_win.h"

#include <windows.h>
#include <commctrl.h>

#include "app/dpi_win.h"
#include "app/save_links_dialog_win.h"
#include "base/codepage_win.h"

namespace tovanel::app {

namespace {
// The window has no maximise box and no sizing border, so only SetClientHeight decides its size.
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
constexpr UINT_PTR kTimerId = 1;
// 2000 ms, the hover and watch period that OnTimer passes to ToolWindow::OnTimerTick.
constexpr UINT kTimerInterval = 2000;
}  // namespace

WinToolWindow::WinToolWindow(ApplicationWindow& application, HICON icon)
    : application_(application), icon_(icon) {}

WinToolWindow::~WinToolWindow() {
  // Cleared before DestroyNow so that messages sent during destruction find Sync and OnCommand
  // returning at once.
  ready_ = false;
  DestroyNow();
  // The ToolWindow goes after its window: its ending (tray icon, hotkeys, drop target) does not
  // need the window, while the window's last messages may still reach the ToolWindow.
  tool_window_.reset();
}

bool WinToolWindow::Create(ToolWindowServices services) {
  // The class refuses the close command: the caption bar offers minimise only. The program still
  // closes through WM_CLOSE (the tray menu's exit).
  WindowClassParams window_class{kClassName, CS_NOCLOSE, nullptr, icon_,
                               GetSysColorBrush(COLOR_BTNFACE)};
  WindowParams window_params{kExStyle, kStyle, Widen(kWindowCaption), 0, 0,
                         0,        0,      application_.hwnd(),   0};
  // Until tool_window_ is emplaced below, OnMessage passes every message to Default, including
  // those sent during creation.
  if (!CreateBound(window_class, window_params)) return false;
  dpi_ = DpiOf(hwnd());
  // Set before the creation steps run, since RegisterDropTarget, which they may call, builds the
  // drop target from it.
  ansi_ = &services.code_page;
  tool_window_.emplace(std::move(services));
  CreateFonts();
  BuildControls();
  link_view_.on_before_navigate = [this](const NavigationRequest& request) {
    tool_window_->OnPanelNavigate(request.address, request.target_frame);
  };
  link_view_.all_links_text = [this] { return tool_window_->CollectedLinksAsText(); };
  link_view_.on_open_all = [this] { tool_window_->OpenAllCollectedLinks(); };
  link_view_.on_save_as = [this] {
    if (std::optional<LinkFileChoice> choice = AskLinkFile(hwnd()))
      tool_window_->SaveCollectedLinks(choice->path, choice->type);
  };
  // Runs after BuildControls and the link panel callbacks, because the creation steps work on the
  // controls and may show a link page.
  tool_window_->Create();
  timer_.Start(hwnd(), kTimerId, kTimerInterval);
  // The designed size: the settings panel stands open until the first showing folds it.
  SetClientHeight(tool_window_->ClientHeightByRule());
  // Only from here can Sync and OnCommand act; the Sync that follows brings the new controls up to
  // their models.
  ready_ = true;
  Sync();
  return true;
}

void WinToolWindow::Sync() {
  // syncing_ stops re-entry when a binding's Push sends messages that lead back here.
  if (!ready_ || syncing_) return;
  syncing_ = true;
  for (auto& binding : bindings_) binding->Push();
  // An empty optional never equals a value, so Sync lays out until LayOut has recorded what it
  // shows.
  if (shown_settings_panel_ != tool_window_->controls.settings_panel_visible ||
      shown_page_ != tool_window_->controls.current_page)
    LayOut();
  PushTooltips();
  syncing_ = false;
}

void WinToolWindow::ShowWindow() {
  ::ShowWindow(hwnd(), SW_SHOW);
  // Activation alone does not raise a window everywhere (Wine keeps its Z-order): raise it.
  SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(hwnd());
}

void WinToolWindow::HideWindow() {
  ::ShowWindow(hwnd(), SW_HIDE);
}

void WinToolWindow::RestoreWindow() {
  ::ShowWindow(hwnd(), SW_RESTORE);
}

void WinToolWindow::Close() {
  SendMessageW(hwnd(), WM_CLOSE, 0, 0);
}

void WinToolWindow::SetClientHeight(int height) {
  LayOut();
  // Turns the wanted client size, scaled from 96 DPI, into the outer frame size for this window's
  // styles at the same DPI.
  SIZE frame =
      FrameSizeFor(ScaleTo(kClientWidth, dpi_), ScaleTo(height, dpi_), kStyle, kExStyle, dpi_);
  SetWindowPos(hwnd(), nullptr, 0, 0, frame.cx, frame.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  LayOut();
}

ScreenRect WinToolWindow::Bounds() {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  return {r.left, r.top, r.right, r.bottom};
}

void WinToolWindow::MoveTo(int left, int top) {
  SetWindowPos(hwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

ScreenRect WinToolWindow::Screen() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // Takes the whole monitor rectangle, not its work area, of the monitor that holds the window, or
  // of the primary monitor. When that fails it falls back to the primary screen's size.
  if (GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY), &info))
    return {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int WinToolWindow::Scale(int pixels_at_96_dpi) {
  return ScaleTo(pixels_at_96_dpi, dpi_);
}

int WinToolWindow::ClientHeight() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  // Converts back to 96-DPI pixels: a 300-pixel client area at 144 DPI gives 300 × 96 / 144 = 200.
  return MulDiv(client.bottom, 96, int(dpi_));
}

void WinToolWindow::RegisterDropTarget() {
  links::DropTargetEvents events;
  events.on_drop = [this](const links::DroppedTexts& dropped, links::DragEvent&) {
    tool_window_->OnDrop(dropped);
    // Brings the controls up to the model the drop just changed.
    Sync();
  };
  events.on_error = [](const std::string& error) { ReportUnhandledError(error.c_str()); };
  drop_target_.emplace(*ansi_, file_reader_, links::DropTargetOptions{}, std::move(events));
  links::DropRegistration registration = drop_target_->Register(top_bar_.hwnd(), "top bar");
  // A failed registration is only reported; the window runs on without drops.
  if (!registration.ok) ReportUnhandledError(registration.error.c_str());
}

void WinToolWindow::RevokeDropTarget() {
  drop_target_.reset();  // unregisters
}

bool WinToolWindow::PointerOverWindow() const {
  POINT at{};
  if (!GetCursorPos(&at)) return false;
  // Walks up the parent chain, so a child control under the pointer counts as over the window.
  for (HWND w = WindowFromPoint(at); w; w = GetParent(w))
    if (w == hwnd()) return true;
  return false;
}

void WinToolWindow::OnTimer() {
  tool_window_->OnTimerTick(PointerOverWindow());
  Sync();
}

LRESULT WinToolWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (!tool_window_) return Default(message, wparam, lparam);
  switch (message) {
    case WM_COMMAND:
      return OnCommand(wparam, lparam);
    case WM_DRAWITEM:
      return OnDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lparam));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return OnColour(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_SETCURSOR:
      if (OnSetCursor(reinterpret_cast<HWND>(wparam))) return TRUE;
      break;
    case WM_TIMER:
      if (wparam == kTimerId) {
        OnTimer();
        return 0;
      }
      break;
    case WM_SHOWWINDOW:
      // wparam TRUE with lparam 0 means a ShowWindow call, not a parent's minimising or restoring;
      // only such a showing runs OnShowing.
      if (wparam && lparam == 0) OnShowing();
      break;
    case WM_SYSCOMMAND:
      // The low four bits of the command are the system's own, so they are masked off before the
      // comparison.
      if ((wparam & 0xFFF0) == SC_MINIMIZE) {
        tool_window_->OnMinimizing();  // into the tray, not onto the task bar
        return 0;
      }
      break;
    case kUpdaterDoneMessage:
      tool_window_->OnUpdaterDone();
      Sync();
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_ENDSESSION:
      // The session ends without closing the window: the settings are saved all the same.
      if (wparam) tool_window_->OnClosing();
      return 0;
    case WM_DESTROY:
      // Destroying this window ends the message loop, and with it the program.
      PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED:
      // The high word carries the new vertical DPI; lparam points at the suggested rectangle.
      OnDpiChanged(HIWORD(wparam), *reinterpret_cast<RECT*>(lparam));
      return 0;
  }
  return Default(message, wparam, lparam);
}

LRESULT WinToolWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
  auto* button = dynamic_cast<ButtonBinding*>(BindingOf(item.hwndItem));
  // Returning FALSE leaves items that have no button binding undrawn.
  if (!button) return FALSE;
  button->Draw(item, PanelBrushOf(item.hwndItem), dpi_);
  return TRUE;
}

bool WinToolWindow::OnSetCursor(HWND under_pointer) {
  ControlBinding* binding = BindingOf(under_pointer);
  if (!binding || !binding->hand_cursor) return false;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  // TRUE tells the system not to set its own cursor over this control.
  return true;
}

void WinToolWindow::OnShowing() {
  // However the window comes to be shown (a second start shows it from outside), the
  // application's window gives it the task-bar entry, and the first showing runs.
  application_.Show();
  tool_window_->OnShowing();
  Sync();
}

void WinToolWindow::OnClose() {
  tool_window_->OnClosing();
  ready_ = false;
  // OnClosing runs while the window and its controls still exist; clearing ready_ then keeps
  // destruction messages from syncing.
  DestroyNow();
}

void WinToolWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  // The controls keep the old fonts until they have the new ones.
  UniqueFont old_font = std::move(font_), old_link_font = std::move(link_font_);
  CreateFonts();
  for (const Placed& p : placed_) SendMessageW(p.window, WM_SETFONT, WPARAM(font_.get()), TRUE);
  for (HWND label : link_labels_) SendMessageW(label, WM_SETFONT, WPARAM(link_font_.get()), TRUE);
  // Takes only the suggested position; the size comes from SetClientHeight at the new DPI.
  SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetClientHeight(tool_window_->ClientHeightByRule());
}

LRESULT WinToolWindow::OnCommand(WPARAM wparam, LPARAM lparam) {
  // Also drops commands that arrive before Create finishes or after closing starts.
  if (syncing_ || !ready_) return 0;  // notifications caused by Sync's own changes
  if (ControlBinding* binding = BindingOf(reinterpret_cast<HWND>(lparam)))
    binding->OnCommand(HIWORD(wparam));
  Sync();
  return 0;
}

Panel* WinToolWindow::PanelOf(HWND control) {
  HWND parent = GetParent(control);
  for (Panel* panel :
       {&top_bar_, &settings_panel_, &header_row_, &pages_[0], &pages_[1], &pages_[2], &pages_[3]})
    if (panel->hwnd() == parent) return panel;
  return nullptr;
}

HBRUSH WinToolWindow::PanelBrushOf(HWND control) {
  Panel* panel = PanelOf(control);
  return panel ? panel->brush() : GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT WinToolWindow::OnColour(HDC dc, HWND control) {
  HBRUSH brush = PanelBrushOf(control);
  if (Panel* panel = PanelOf(control)) SetBkColor(dc, panel->background());
  ControlBinding* binding = BindingOf(control);
  COLORREF colour = binding ? binding->text_colour : CLR_INVALID;
  // A plain label's own colour overrides its binding's; CLR_INVALID from both falls back to the
  // system window-text colour below.
  if (auto it = label_colours_.find(control); it != label_colours_.end()) colour = it->second;
  SetTextColor(dc, colour != CLR_INVALID ? colour : GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  // The returned brush paints the control's background in its panel's colour.
  return reinterpret_cast<LRESULT>(brush);
}

ControlBinding* WinToolWindow::BindingOf(HWND window) {
  auto it = by_window_.find(window);
  return it == by_window_.end() ? nullptr : it->second;
}

void WinToolWindow::AddTooltip(HWND window, const std::string& text) {
  if (!tooltip_ || text.empty()) return;
  std::wstring wide = Widen(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // With TTF_IDISHWND, uId is the control's handle. TTF_SUBCLASS lets the tooltip see that
  // control's mouse messages itself.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = hwnd();
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = wide.data();
  SendMessageW(tooltip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Remembers the text so that PushTooltips can tell when the hint changed.
  tooltip_texts_[window] = text;
}

void WinToolWindow::PushTooltips() {
  if (!tooltip_) return;
  for (const auto& binding : bindings_) {
    const std::string* hint = binding->Hint();
    if (!hint) continue;
    // A combo box's edit part is where the pointer mostly rests: it gets the same hint.
    std::vector<HWND> parts{binding->hwnd()};
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof combo;
    // A plain control fails GetComboBoxInfo and keeps only its own handle.
    if (GetComboBoxInfo(binding->hwnd(), &combo) && combo.hwndItem) parts.push_back(combo.hwndItem);
    for (HWND part : parts) {
      auto it = tooltip_texts_.find(part);
      if (it == tooltip_texts_.end()) {
        AddTooltip(part, *hint);
      } else if (it->second != *hint) {
        std::wstring wide = Widen(*hint);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = hwnd();
        tool.uId = reinterpret_cast<UINT_PTR>(part);
        tool.lpszText = wide.data();
        SendMessageW(tooltip_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
        it->second = *hint;
      }
    }
  }
}

}  // namespace tovanel::app
