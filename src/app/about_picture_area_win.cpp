/*
 * Create makes a child window with a hand-cursor class at the fitted size, then builds the
 * display, whose change callback invalidates the window so the next WM_PAINT redraws it. Painting
 * fills the area white and then lets the display draw. Left clicks reach the parent as
 * STN_CLICKED, and context menus go to on_context_menu.
 */
#include "app/about_picture_area_win.h"

#include <windowsx.h>

namespace tovanel::app {

bool AboutPictureArea::Create(HWND parent, SIZE fit) {
  WindowClassParams window_class{kClassName, 0, LoadCursorW(nullptr, IDC_HAND), nullptr, nullptr};
  WindowParams window{0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, L"", 0, 0, fit.cx, fit.cy, parent,
                    0};
  if (!CreateBound(window_class, window)) return false;
  // The display is built only after the window exists, because its callback invalidates hwnd(); a
  // failed Create leaves display_ empty, which Paint and ShowsDesigned check for.
  display_.emplace(fit, [this] { InvalidateRect(hwnd(), nullptr, FALSE); });
  return true;
}

void AboutPictureArea::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd(), &paint);
  RECT area{};
  GetClientRect(hwnd(), &area);
  // The page is white; a picture that does not cover the area leaves white around it.
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (display_) display_->Draw(dc, area);
  EndPaint(hwnd(), &paint);
}

LRESULT AboutPictureArea::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // Paint covers the whole area
    case WM_LBUTTONUP:
      SendMessageW(GetParent(hwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd()), STN_CLICKED),
                   LPARAM(hwnd()));
      return 0;
    case WM_CONTEXTMENU: {
      POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      if (at.x == -1 && at.y == -1) {  // from the keyboard: at the area's middle
        RECT r{};
        GetWindowRect(hwnd(), &r);
        // GetWindowRect gives screen coordinates, the same kind of point a mouse-raised
        // WM_CONTEXTMENU carries in lparam.
        at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      }
      if (on_context_menu) on_context_menu(at);
      return 0;
    }
  }
  return Default(message, wparam, lparam);
}

}  // namespace tovanel::app
