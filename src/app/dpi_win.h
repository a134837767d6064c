#pragma once
#include <windows.h>

// The window's DPI and the 96-DPI pixel sizes of the layout scaled to it. Windows 10's per-
// window functions are looked up at run time so that the program still starts on Windows 7.
namespace tovanel::app {

inline constexpr UINT kDesignDpi = 96;

UINT DpiOf(HWND window);
inline int ScaleTo(int pixels_at_96_dpi, UINT dpi) { return MulDiv(pixels_at_96_dpi, int(dpi), 96); }
// The outer size of a window whose client area has this size, at this DPI.
SIZE FrameSizeFor(int client_width, int client_height, DWORD style, DWORD ex_style, UINT dpi);

}  // namespace tovanel::app
