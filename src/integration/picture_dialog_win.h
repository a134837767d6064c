#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace tovanel::integration {

// The preview box's control identifier in the picture dialog.
inline constexpr int kPicturePreviewId = 0x5301;

// The file-open dialog for the About page's picture: the picture formats the page shows (all
// together first, then each), a preview of the selected file beside the file list, no
// read-only box, path and file must exist, resizable. Answers the chosen file's full path, or
// nullopt when the user cancelled.
std::optional<std::string> ChoosePictureFile(HWND owner);

}  // namespace tovanel::integration
