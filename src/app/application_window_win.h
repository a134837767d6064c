#pragma once
#include <functional>

#include "app/window_base_win.h"

namespace tovanel::app {

// The application's hidden top-level window, titled "Tovanel". It owns the tool window, so that
// the tool window has no task-bar entry of its own: while the tool window is shown this window is
// shown too (at no size, invisible) and gives the program its one task-bar entry. The message
// loop runs for it, and the global hotkeys are registered for it.
class ApplicationWindow final : public WindowBase {
 public:
  static constexpr const wchar_t* kClassName = L"TovanelApplication";

  bool Create(const std::wstring& title, HICON icon);
  void Show();
  void Hide();

  HWND main_window = nullptr;           // takes the activation the task bar gives this window
  std::function<void()> on_minimize;    // the task-bar entry asks to minimise
  std::function<void()> on_restore;     // ...or to restore
  std::function<void()> on_close;       // ...or to close the program

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
};

}  // namespace tovanel::app
