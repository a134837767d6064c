/*
 * Shows the About picture through the display port and stores the chosen path in the settings,
 * writing a path only after the port has shown its file.
 */
#include "integration/about_picture.h"

#include "integration/about_page.h"

namespace tovanel::integration {

AboutPicture::AboutPicture(PictureDisplayPort& display, SettingsStore& settings)
    : display_(display), settings_(settings) {}

std::string_view AboutPicture::StartUp(const std::string& stored_path) {
  if (!stored_path.empty() && display_.ShowFile(stored_path)) return kChosenPictureHint;
  return kDesignedPictureHint;
}

bool AboutPicture::Choose(const std::string& path) {
  if (!display_.ShowFile(path)) return false;
  settings_.SavePicturePath(path);
  return true;
}

bool AboutPicture::RestoreDefault() {
  display_.ShowDesigned();
  // Answers only the write's outcome: the designed picture is shown either way.
  return settings_.SavePicturePath("");
}

}  // namespace tovanel::integration
