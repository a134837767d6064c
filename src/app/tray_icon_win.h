#pragma once
#include <array>
#include <functional>
#include <string>

#include "app/controls.h"
#include "app/tool_window_ports.h"
#include "app/tray_input.h"
#include "app/window_base_win.h"
#include "app/window_timer_win.h"
#include "base/codepage.h"

namespace tovanel::app {

// The notification-area icon. It has a hidden top-level window of its own, which receives the
// shell's mouse messages and the "TaskbarCreated" broadcast (message-only windows do not get
// broadcasts). Its two images are drawn by the program: 0 coloured (active), 1 grey (paused).
class TrayIcon final : public WindowBase, public TrayIconPort {
 public:
  static constexpr const wchar_t* kClassName = L"TovanelTrayIcon";
  static constexpr UINT kCallbackMessage = WM_APP + 1;  // the shell's notifications
  static constexpr UINT kIconId = 1;
  static constexpr int kImageSize = 48;

  explicit TrayIcon(const CodePage& code_page) : code_page_(code_page) {}
  ~TrayIcon() override;
  bool Create();

  // The menu items, in menu order; a null item is a separator.
  void SetMenu(std::vector<ui::MenuItem*> items) { menu_items_ = std::move(items); }
  std::function<void()> on_click;  // one left click
  HWND foreground_window = nullptr;  // made the foreground window before the menu opens

  // TrayIconPort
  void AddIcon() override;
  void RemoveIcon() override;
  void SetImage(int index) override;
  void SetHint(std::string_view hint) override;

  const std::wstring& hint() const { return hint_; }
  int image() const { return image_; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  bool Notify(DWORD action);
  void OnShellMouse(UINT mouse_message);
  void OpenMenu();

  const CodePage& code_page_;
  std::array<UniqueIcon, 2> images_;
  int image_ = 0;
  std::wstring hint_;
  bool wanted_ = false;  // between AddIcon and RemoveIcon
  bool added_ = false;   // the shell holds the icon
  UINT taskbar_created_ = 0;
  TrayClickTracker clicks_;
  WindowTimer click_timer_;
  std::vector<ui::MenuItem*> menu_items_;
};

}  // namespace tovanel::app
