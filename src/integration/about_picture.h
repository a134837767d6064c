#pragma once
#include <string>
#include <string_view>

#include "settings/settings_store.h"

// The About page's picture: the designed picture, or a picture file of the user's choosing
// whose path is kept as "pic" in the settings file (the file itself stays where it lies).
namespace tovanel::integration {

// Port: the picture on the About page.
class PictureDisplayPort {
 public:
  virtual ~PictureDisplayPort() = default;
  // Shows the picture of that file in place of the one shown. False, with the shown picture
  // left in place, when the file is missing or unreadable, not of a format the page shows
  // (JPEG, bitmap, icon, metafile, enhanced metafile), larger than kMaxPictureSide pixels on a
  // side, or fails to decode.
  virtual bool ShowFile(const std::string& path) = 0;
  virtual void ShowDesigned() = 0;
};

class AboutPicture {
 public:
  AboutPicture(PictureDisplayPort& display, SettingsStore& settings);

  // At start-up, with the stored "pic": shows that picture when it loads, otherwise (no path, a
  // file gone or not a picture) the designed one stays, silently. Answers the picture's hint.
  std::string_view StartUp(const std::string& stored_path);

  // The user chose a file in the picture dialog: it is shown and its path written as "pic" at
  // once. A file that does not load changes nothing. False when the picture did not change;
  // a failed write leaves the new picture shown but not stored (and still answers true).
  bool Choose(const std::string& path);

  // "恢复默认": the designed picture again, and "pic" written empty at once. False when the
  // settings file could not be written.
  bool RestoreDefault();

 private:
  PictureDisplayPort& display_;
  SettingsStore& settings_;
};

}  // namespace tovanel::integration
