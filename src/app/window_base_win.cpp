#include "app/window_base_win.h"

#include <exception>

#include "base/codepage_win.h"

namespace tovanel::app {

void ReportUnhandledError(const char* text) noexcept {
  try {
    MessageBoxW(nullptr, Widen(text).c_str(), L"Tovanel", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  } catch (...) {
  }
}

namespace {

bool RegisterOnce(const WindowClassParams& class_spec, WNDPROC procedure) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), class_spec.name, &wc)) return true;  // done before
  wc = {};
  wc.cbSize = sizeof wc;
  wc.style = class_spec.style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = class_spec.cursor ? class_spec.cursor : LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = class_spec.icon;
  wc.hbrBackground = class_spec.background;
  wc.lpszClassName = class_spec.name;
  return RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

WindowBase::~WindowBase() {
  // By now the derived object is gone: unbind first, so that the messages of the destruction
  // reach only the default procedure.
  if (HWND window = window_.Release()) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
  }
}

bool WindowBase::CreateBound(const WindowClassParams& window_class, const WindowParams& w) {
  if (!RegisterOnce(window_class, &WindowBase::Procedure)) return false;
  HWND created = CreateWindowExW(w.ex_style, window_class.name, w.title.c_str(), w.style, w.x, w.y,
                                 w.width, w.height, w.parent, reinterpret_cast<HMENU>(w.id),
                                 GetModuleHandleW(nullptr), this);
  return created != nullptr && created == hwnd();
}

void WindowBase::DestroyNow() {
  if (hwnd()) DestroyWindow(hwnd());  // WM_NCDESTROY ends the ownership
}

LRESULT CALLBACK WindowBase::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_.Reset(window);
  }
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  LRESULT result = 0;
  // No exception may cross into the system's code. One that a handler did not trap ends that
  // handler and is reported as the application's general error, and the program runs on.
  try {
    result = self->OnMessage(message, wparam, lparam);
  } catch (const std::exception& error) {
    ReportUnhandledError(error.what());
  } catch (...) {
    ReportUnhandledError("未知错误");
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_.Release();
  }
  return result;
}

}  // namespace tovanel::app
