/*
 * Create places a zero-sized captioned popup at the screen's centre, and Show and Hide switch it
 * along with the tool window. OnMessage turns the task bar's minimise, restore and close requests
 * into the on_minimize, on_restore and on_close callbacks instead of default handling.
 */
#include "app/application_window_win.h"

namespace tovanel::app {

bool ApplicationWindow::Create(const std::wstring& title, HICON icon) {
  int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
  return CreateBound({kClassName, 0, nullptr, icon, nullptr},
                     {0, WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                      title, x, y, 0, 0, nullptr, 0});
}

void ApplicationWindow::Show() {
  // Nothing to do when already visible and not minimised; a minimised window still passes so it is
  // shown again.
  if (IsWindowVisible(hwnd()) && !IsIconic(hwnd())) return;
  ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
  // Restoring from the task bar's minimised state must not move it to the screen's corner.
  SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ApplicationWindow::Hide() { ShowWindow(hwnd(), SW_HIDE); }

LRESULT ApplicationWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ACTIVATE:
      // Activation given to this window is handed to the tool window while that is visible;
      // otherwise default handling runs.
      if (LOWORD(wparam) != WA_INACTIVE && main_window && IsWindowVisible(main_window)) {
        SetActiveWindow(main_window);
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command, so they are masked off before comparing.
      switch (wparam & 0xFFF0) {
        case SC_MINIMIZE:
          if (on_minimize) on_minimize();
          return 0;
        case SC_RESTORE:
          if (on_restore) on_restore();
          return 0;
        case SC_CLOSE:
          if (on_close) on_close();
          return 0;
      }
      break;
    // A WM_CLOSE sent directly also goes to on_close instead of destroying the window.
    case WM_CLOSE:
      if (on_close) on_close();
      return 0;
  }
  return Default(message, wparam, lparam);
}

}  // namespace tovanel::app
