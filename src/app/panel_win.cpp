/*
 * Implements a plain child panel. It paints a solid background, optionally with a bottom edge
 * line, and passes its child controls' notifications and colour requests up to its parent. A
 * draggable panel lets a left press move the whole top-level window.
 */
#include "app/panel_win.h"

namespace tovanel::app {

namespace {
constexpr WPARAM kMoveByMouseDrag = 0xF012;  // SC_MOVE with the HTCAPTION "drag" code
}

// Child controls send these messages to their direct parent, the panel, so forwarding lets the
// panel's parent handle them. WM_SETCURSOR is forwarded only when it concerns another window.
// nullopt means the message was left unhandled.
std::optional<LRESULT> ForwardControlMessage(HWND self, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return SendMessageW(GetParent(self), message, wparam, lparam);
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wparam) != self)
        return SendMessageW(GetParent(self), message, wparam, lparam);
      break;
  }
  return std::nullopt;
}

bool Panel::Create(HWND parent, COLORREF background, bool draggable) {
  background_ = background;
  draggable_ = draggable;
  brush_.Reset(CreateSolidBrush(background));
  return CreateBound({kClassName},
                     {WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, L"", 0, 0,
                      0, 0, parent, 0});
}

LRESULT Panel::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (auto answer = ForwardControlMessage(hwnd(), message, wparam, lparam)) return *answer;
  switch (message) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd(), &r);
      HDC dc = reinterpret_cast<HDC>(wparam);
      // The bottom line is the client area's last pixel row, drawn in the button shadow colour.
      FillRect(dc, &r, brush_.get());
      if (bottom_line) {
        RECT line{r.left, r.bottom - 1, r.right, r.bottom};
        HBRUSH edge = GetSysColorBrush(COLOR_BTNSHADOW);
        FillRect(dc, &line, edge);
      }
      return 1;
    }
    case WM_LBUTTONDOWN:
      // The capture is released before the system move command goes to the root window, whose move
      // loop then follows the pointer.
      if (draggable_) {
        ReleaseCapture();
        SendMessageW(GetAncestor(hwnd(), GA_ROOT), WM_SYSCOMMAND, kMoveByMouseDrag, 0);
        return 0;
      }
      break;
  }
  return Default(message, wparam, lparam);
}

}  // namespace tovanel::app
