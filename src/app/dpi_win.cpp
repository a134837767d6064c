/*
 * Finds the DPI a window draws at and the frame size that surrounds a client size. It prefers the
 * per-window user32 functions when the running system exports them. Otherwise it falls back to the
 * screen's device caps or the DPI-unaware adjustment. Each function pointer is looked up once and
 * kept in a function-local static.
 */
#include "app/dpi_win.h"

namespace tovanel::app {

namespace {

template <typename Function>
Function User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                : nullptr;
}

}  // namespace

UINT DpiOf(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static auto get_dpi_for_window = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (get_dpi_for_window && window) {
    if (UINT dpi = get_dpi_for_window(window)) return dpi;
  }
  HDC screen = GetDC(nullptr);
  UINT dpi = screen ? UINT(GetDeviceCaps(screen, LOGPIXELSY)) : kDesignDpi;
  if (screen) ReleaseDC(nullptr, screen);
  // A zero from either source becomes 96, so callers never scale by zero.
  return dpi ? dpi : kDesignDpi;
}

SIZE FrameSizeFor(int client_width, int client_height, DWORD style, DWORD ex_style, UINT dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static auto adjust_for_dpi = User32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  RECT rect{0, 0, client_width, client_height};
  // The unscaled adjustment is also used when the per-DPI call exists but fails.
  if (!adjust_for_dpi || !adjust_for_dpi(&rect, style, FALSE, ex_style, dpi))
    AdjustWindowRectEx(&rect, style, FALSE, ex_style);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace tovanel::app
