#include "app/about_page_win.h"

#include <windows.h>

#include <utility>

#include "app/open_page_win.h"
#include "base/codepage_win.h"
#include "integration/about_page.h"
#include "integration/addresses.h"
#include "integration/picture_dialog_win.h"

namespace tovanel::app {

namespace {
enum PictureMenuCommand : UINT { kChangePicture = 1, kRestoreDefault = 2 };
}  // namespace

AboutPageFeatures::AboutPageFeatures(WinToolWindow& window, std::string program_folder,
                                     FilePort& files, const CodePage& code_page)
    : window_(window),
      program_folder_(std::move(program_folder)),
      settings_(program_folder_, files, code_page) {}

void AboutPageFeatures::KeepDesignedPicture() {
  AboutPictureArea& area = window_.about_picture_area();
  if (area.hwnd()) {
    picture_.emplace(area.display(), settings_);
    area.on_context_menu = [this](POINT at) { ShowPictureMenu(at); };
  }
  ToolWindowControls& c = window_.tool_window().controls;
  // The picture's hint invites a click to visit the author's space: the click does so.
  LinkPanel& panel = window_.link_view();
  c.about_picture.on_click.Attach([&panel] { OpenPage(panel, integration::kAuthorHomePage); });
  c.author_link.on_click.Attach([&panel] { OpenPage(panel, integration::kAuthorHomePage); });
  c.studio_link.on_click.Attach([&panel] { OpenPage(panel, integration::kMakerHomePage); });
  c.demonstration_link.on_click.Attach(
      [this, &panel] { OpenPage(panel, integration::DemonstrationPage(program_folder_)); });
}

void AboutPageFeatures::ShowStoredPicture(std::string_view path) {
  if (!picture_) return;
  std::string_view hint = picture_->StartUp(std::string(path));
  window_.tool_window().controls.about_picture.hint = hint;
  // The hint is the area's name too, for screen readers and the end-to-end probe.
  SetWindowTextW(window_.about_picture_area().hwnd(), Widen(hint).c_str());
}

void AboutPageFeatures::ShowPictureMenu(POINT at) {
  if (!picture_) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuW(menu, MF_STRING, kChangePicture, Widen(integration::kChangePictureItem).c_str());
  AppendMenuW(menu, MF_STRING, kRestoreDefault, Widen(integration::kRestoreDefaultItem).c_str());
  HWND owner = window_.hwnd();
  UINT command = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x,
                                     at.y, 0, owner, nullptr));
  DestroyMenu(menu);
  // The hint stays as start-up set it: it tells what was shown when the program started.
  if (command == kChangePicture) {
    if (std::optional<std::string> path = integration::ChoosePictureFile(owner))
      picture_->Choose(*path);  // a file that does not load changes nothing, silently
  } else if (command == kRestoreDefault) {
    picture_->RestoreDefault();
  }
}

}  // namespace tovanel::app
