#pragma once
#include "app/panel_win.h"
#include "app/window_base_win.h"

namespace tovanel::app {

// A page taller than its place: a frame with a vertical scroll bar around a content panel that
// holds the controls. Scrolling moves the content panel up and down inside the frame; the
// controls keep their places within it. The scroll bar, the mouse wheel and the focus entering
// a control (Tab) scroll; a control reports its focus through its set-focus notification, so
// check boxes on the content need BS_NOTIFY.
class ScrollingPanel final : public WindowBase {
 public:
  static constexpr const wchar_t* kClassName = L"TovanelScrollingPanel";

  // Creates the frame and `content` inside it; the content panel stays the caller's.
  bool Create(HWND parent, Panel& content, COLORREF background, bool draggable);

  // Sizes the content to the frame's width and `content_height` (pixels) and sets the scroll
  // bar's range. A change of height (a new DPI) keeps the same part of the content in view.
  void Fit(int content_height);
  // The content's top edge lies `offset` pixels above the frame's.
  int offset() const { return offset_; }
  void ScrollTo(int offset);
  // Scrolls as little as needed for `control` (a window on the content) to be whole in view.
  void ScrollIntoView(HWND control);

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  int ViewHeight() const;
  int LineHeight() const;
  void OnScrollBar(int request);
  void OnWheel(int delta);

  Panel* content_ = nullptr;
  int content_height_ = 0;
  int offset_ = 0;
  int wheel_remainder_ = 0;  // wheel movement short of a notch (fine-grained wheels)
};

}  // namespace tovanel::app
