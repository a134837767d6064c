/*
 * Shows a tall content panel inside a shorter frame by moving the panel up and down behind the
 * frame's vertical scroll bar. The frame keeps three numbers: the content height given to Fit, the
 * current offset, and the wheel movement left over from earlier notches. Every kind of scrolling
 * ends in ScrollTo: bar clicks, thumb drags, wheel notches, and a control on the content gaining
 * focus. ScrollTo clamps the offset and moves the panel. Fit must run once before scrolling does
 * anything, because until then the content height is zero.
 */
#include "app/scrolling_panel_win.h"

#include <algorithm>

namespace tovanel::app {

bool ScrollingPanel::Create(HWND parent, Panel& content, COLORREF background, bool draggable) {
  // WS_EX_CONTROLPARENT lets Tab and dialog navigation reach the controls on the content panel
  // through this frame.
  if (!CreateBound({kClassName},
                   {WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL,
                    L"", 0, 0, 0, 0, parent, 0}))
    return false;
  content_ = &content;
  if (!content.Create(hwnd(), background, draggable)) return false;
  // SW_SHOWNA shows the content without activating it.
  ShowWindow(content.hwnd(), SW_SHOWNA);
  return true;
}

int ScrollingPanel::ViewHeight() const {
  RECT client{};
  GetClientRect(hwnd(), &client);
  // The client rectangle starts at zero, so its bottom is the visible height.
  return client.bottom;
}

int ScrollingPanel::LineHeight() const {
  // A tenth of the view: about one row of controls.
  return std::max(1, ViewHeight() / 10);
}

// A height change rescales the offset to keep the same part in view. For example, offset 100 at
// height 1000 becomes 150 at height 1500.
void ScrollingPanel::Fit(int content_height) {
  if (content_height_ > 0 && content_height != content_height_)
    offset_ = MulDiv(offset_, content_height, content_height_);
  content_height_ = content_height;
  RECT client{};
  GetClientRect(hwnd(), &client);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // SIF_DISABLENOSCROLL keeps the bar in place, greyed, when everything fits, so the client width
  // does not change as content grows or shrinks.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  // The scroll range is inclusive, so content 1000 pixels high gives the range 0..999, with one
  // page being the view's height.
  info.nMax = std::max(0, content_height - 1);
  info.nPage = UINT(std::max<LONG>(0, client.bottom));
  SetScrollInfo(hwnd(), SB_VERT, &info, TRUE);
  // The scroll bar may have changed the client width: measure again.
  GetClientRect(hwnd(), &client);
  SetWindowPos(content_->hwnd(), nullptr, 0, -offset_, client.right, content_height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The offset is clamped again here, since a shorter content or a taller view may have put it
  // past the end.
  ScrollTo(offset_);
}

void ScrollingPanel::ScrollTo(int offset) {
  // The largest offset leaves the content's bottom at the view's bottom. For example, content 1000
  // pixels high in a 300-pixel view allows 0..700.
  offset = std::clamp(offset, 0, std::max(0, content_height_ - ViewHeight()));
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  info.nPos = offset;
  SetScrollInfo(hwnd(), SB_VERT, &info, TRUE);
  // When the offset is unchanged and the panel already sits there, the move is skipped. The
  // panel's real place is checked because Fit may have just moved it.
  if (offset == offset_ && content_height_ > 0) {
    RECT at{};
    GetWindowRect(content_->hwnd(), &at);
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&at), 2);
    if (at.top == -offset) return;
  }
  offset_ = offset;
  SetWindowPos(content_->hwnd(), nullptr, 0, -offset_, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ScrollingPanel::ScrollIntoView(HWND control) {
  RECT at{};
  if (!GetWindowRect(control, &at)) return;
  MapWindowPoints(nullptr, content_->hwnd(), reinterpret_cast<POINT*>(&at), 2);
  int view = ViewHeight();
  if (at.top < offset_)
    ScrollTo(at.top);
  else if (at.bottom > offset_ + view)
    ScrollTo(std::min<int>(at.top, at.bottom - view));
}

void ScrollingPanel::OnScrollBar(int request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS;
  // nTrackPos gives the full 32-bit thumb position, while the message's high word holds only 16
  // bits.
  GetScrollInfo(hwnd(), SB_VERT, &info);
  switch (request) {
    case SB_LINEUP:
      ScrollTo(offset_ - LineHeight());
      break;
    case SB_LINEDOWN:
      ScrollTo(offset_ + LineHeight());
      break;
    case SB_PAGEUP:
      ScrollTo(offset_ - ViewHeight());
      break;
    case SB_PAGEDOWN:
      ScrollTo(offset_ + ViewHeight());
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      ScrollTo(info.nTrackPos);
      break;
    case SB_TOP:
      ScrollTo(0);
      break;
    case SB_BOTTOM:
      // ScrollTo clamps this to the last possible offset.
      ScrollTo(content_height_);
      break;
  }
}

void ScrollingPanel::OnWheel(int delta) {
  UINT lines = 3;
  // If the call fails, lines keeps 3.
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  wheel_remainder_ += delta;
  // Small deltas from fine-grained wheels add up until they reach a notch. For example, three
  // deltas of 40 make one notch of 120. Division truncates toward zero, so a remainder keeps its
  // sign.
  int notches = wheel_remainder_ / WHEEL_DELTA;
  wheel_remainder_ -= notches * WHEEL_DELTA;
  if (notches == 0) return;
  int step = lines == WHEEL_PAGESCROLL ? ViewHeight() : int(lines) * LineHeight();
  // A positive delta (wheel turned away from the user) lowers the offset, which shows content
  // further up.
  ScrollTo(offset_ - notches * step);
}

LRESULT ScrollingPanel::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_VSCROLL:
      OnScrollBar(LOWORD(wparam));
      return 0;
    case WM_MOUSEWHEEL:
      OnWheel(GET_WHEEL_DELTA_WPARAM(wparam));
      return 0;
    case WM_SIZE:
      // A resize before the first Fit leaves the content alone.
      if (content_height_ > 0) Fit(content_height_);
      break;
    case WM_COMMAND:
      switch (HIWORD(wparam)) {
        case BN_SETFOCUS:
        case EN_SETFOCUS:
          // For these notifications, lparam is the control that took the focus. The message then
          // goes on to be forwarded like any other.
          if (lparam) ScrollIntoView(reinterpret_cast<HWND>(lparam));
          break;
      }
      break;
  }
  // The controls' notifications come up through the content: on to the window that handles them.
  if (auto answer = ForwardControlMessage(hwnd(), message, wparam, lparam)) return *answer;
  return Default(message, wparam, lparam);
}

}  // namespace tovanel::app
