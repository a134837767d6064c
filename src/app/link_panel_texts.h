#pragma once

// The texts the link panel shows or reports (UTF-8), in one place.
namespace tovanel::app::link_panel_texts {

// The right-click menu.
inline constexpr const char* kCopyAddress = "复制链接地址";
inline constexpr const char* kCopyAllLinks = "复制全部链接";
// What a screen reader hears for the panel itself and for an entry's default action.
inline constexpr const char* kPanelName = "链接列表";
inline constexpr const char* kOpenAction = "打开";
// The face of the panel's text: the program's user-interface face.
inline constexpr const char* kFontFace = "宋体";

}  // namespace tovanel::app::link_panel_texts
