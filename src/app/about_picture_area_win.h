#pragma once
#include <windows.h>

#include <functional>
#include <optional>

#include "app/window_base_win.h"
#include "integration/picture_display_win.h"

namespace tovanel::app {

// The About page's picture area: draws the picture shown (the designed one until another is
// chosen), stretched over the area. A left click is reported to the parent as a static control's
// click (STN_CLICKED), so it works like a link label; a right click asks for the picture's menu.
class AboutPictureArea final : public WindowBase {
 public:
  static constexpr const wchar_t* kClassName = L"TovanelAboutPicture";

  // `fit` is the area's size in the screen's pixels: the pictures are made for it.
  bool Create(HWND parent, SIZE fit);
  integration::PictureDisplayPort& display() { return *display_; }
  bool ShowsDesigned() const { return !display_ || display_->ShowsDesigned(); }

  // The user asks for the picture's menu at a point of the screen.
  std::function<void(POINT screen)> on_context_menu;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void Paint();
  std::optional<integration::WinPictureDisplay> display_;
};

}  // namespace tovanel::app
