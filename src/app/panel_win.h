#pragma once
#include <optional>

#include "app/window_base_win.h"

namespace tovanel::app {

// A plain child window that holds controls: it paints its background, hands its controls'
// notifications up to the window that handles them, and lets the user drag the whole tool window
// by it (a left press releases the mouse capture and sends the top-level window the system
// command "move" in its mouse-drag form).
class Panel final : public WindowBase {
 public:
  static constexpr const wchar_t* kClassName = L"TovanelPanel";

  bool Create(HWND parent, COLORREF background, bool draggable);
  COLORREF background() const { return background_; }
  HBRUSH brush() const { return brush_.get(); }
  // A line along the bottom edge, between bands.
  bool bottom_line = false;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  COLORREF background_ = RGB(255, 255, 255);
  UniqueBrush brush_;
  bool draggable_ = false;
};

// The tool window handles its controls wherever they sit: a window that holds controls passes
// their notifications (and the cursor of a child without one of its own) up to its parent. Gives
// the parent's answer, or nothing for a message that is not of that kind.
std::optional<LRESULT> ForwardControlMessage(HWND self, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace tovanel::app
