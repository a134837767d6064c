/*
 * Holds the About page's designed picture, made once at construction, and the user's chosen one,
 * and draws the chosen one when there is one. A file replaces the choice only when it loads, and
 * only then does `changed` run.
 */
#include "integration/picture_display_win.h"

#include <utility>

namespace tovanel::integration {

WinPictureDisplay::WinPictureDisplay(SIZE fit, std::function<void()> changed)
    : fit_(fit), changed_(std::move(changed)), designed_(Picture::Designed(fit)) {}

bool WinPictureDisplay::ShowFile(const std::string& path) {
  std::optional<Picture> picture = Picture::FromFile(path, fit_);
  if (!picture) return false;
  chosen_ = std::move(picture);
  if (changed_) changed_();
  return true;
}

void WinPictureDisplay::ShowDesigned() {
  chosen_.reset();
  if (changed_) changed_();
}

const Picture* WinPictureDisplay::Current() const {
  if (chosen_) return &*chosen_;
  // Null only when no file is chosen and the designed picture could not be built.
  return designed_ ? &*designed_ : nullptr;
}

void WinPictureDisplay::Draw(HDC dc, const RECT& area) const {
  if (const Picture* picture = Current()) picture->Draw(dc, area);
}

}  // namespace tovanel::integration
