#pragma once
#include <windows.h>

#include <string>

#include "base/unique_handle_win.h"

namespace tovanel::app {

struct WindowClassParams {
  const wchar_t* name;
  UINT style = 0;
  HCURSOR cursor = nullptr;  // nullptr: the arrow
  HICON icon = nullptr;
  HBRUSH background = nullptr;
};

struct WindowParams {
  DWORD ex_style = 0;
  DWORD style = 0;
  std::wstring title;
  int x = 0, y = 0, width = 0, height = 0;
  HWND parent = nullptr;  // the parent of a child window, the owner of a top-level one
  UINT_PTR id = 0;        // a child's control identifier
};

// The application's general error report: an error no handler trapped, shown to the user; the
// program runs on.
void ReportUnhandledError(const char* text) noexcept;

// A window bound to a C++ object: the object is attached to its window while the window is
// being created (WM_NCCREATE) and every message then goes to OnMessage. The object owns its
// window; when the window goes first (WM_NCDESTROY), the binding ends and the object knows.
class WindowBase {
 public:
  WindowBase() = default;
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;
  virtual ~WindowBase();

  HWND hwnd() const { return window_.get(); }

 protected:
  // Registers the class on first use and creates the window. False when creation failed.
  bool CreateBound(const WindowClassParams& window_class, const WindowParams& window);
  // The window's messages; whatever is not handled goes to Default.
  virtual LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    return Default(message, wparam, lparam);
  }
  LRESULT Default(UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(hwnd(), message, wparam, lparam);
  }
  // Destroys the window now, with its messages still reaching this object.
  void DestroyNow();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  UniqueWindow window_;
};

}  // namespace tovanel::app
