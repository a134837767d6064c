#pragma once
#include <windows.h>

#include <functional>
#include <optional>

#include "integration/about_picture.h"
#include "integration/picture_win.h"

namespace tovanel::integration {

// The About page's picture area: holds the designed picture (made once, from the executable's
// resource) and the user's picture when one is shown, and draws whichever is current.
class WinPictureDisplay final : public PictureDisplayPort {
 public:
  // `fit` is the area's size in the screen's pixels (167 by 80 at 96 DPI, scaled). `changed`
  // runs after the picture shown has changed: the window repaints the area then.
  WinPictureDisplay(SIZE fit, std::function<void()> changed);

  bool ShowFile(const std::string& path) override;
  void ShowDesigned() override;

  // Draws the current picture stretched over `area`; nothing when even the designed picture
  // could not be made.
  void Draw(HDC dc, const RECT& area) const;
  bool ShowsDesigned() const { return !chosen_; }
  const Picture* Current() const;

 private:
  SIZE fit_;
  std::function<void()> changed_;
  std::optional<Picture> designed_;
  std::optional<Picture> chosen_;
};

}  // namespace tovanel::integration
