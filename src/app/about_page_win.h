#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/tool_window_ports.h"
#include "app/tool_window_win.h"
#include "base/codepage.h"
#include "integration/about_picture.h"
#include "settings/file_port.h"
#include "settings/settings_store.h"

namespace tovanel::app {

// The About page joined to the tool window: its picture (the designed one, the stored "pic" at
// start-up, the right-click menu that changes or restores it and writes "pic" at once), the
// maker's and the author's links, and the help page's link to the illustrated help.
class AboutPageFeatures final : public AboutPictureSeam {
 public:
  // `window` is built but need not be created yet: its controls are reached at the creation
  // steps. `program_folder` ends in "\".
  AboutPageFeatures(WinToolWindow& window, std::string program_folder, FilePort& files,
                    const CodePage& code_page);

  // The picture area already holds the designed picture, which stays there for "恢复默认";
  // this step joins the picture's menu and the links to the controls.
  void KeepDesignedPicture() override;
  // Shows the stored picture when it loads, and gives the picture the hint that says which one
  // is shown.
  void ShowStoredPicture(std::string_view path) override;

 private:
  void ShowPictureMenu(POINT at);

  WinToolWindow& window_;
  std::string program_folder_;
  SettingsStore settings_;
  std::optional<integration::AboutPicture> picture_;
};

}  // namespace tovanel::app
