#pragma once
#include <cstddef>
#include <string>

// The texts the link panel shows or reports (UTF-8), in one place.
namespace tovanel::app::link_panel_texts {

// The right-click menu.
inline constexpr const char* kCopyAddress = "复制链接地址";
inline constexpr const char* kCopyAllLinks = "复制全部链接";
inline constexpr const char* kOpenAllLinks = "在浏览器中打开全部链接";
inline constexpr const char* kSaveLinksAs = "链接另存为...";
// Opening more links than this at once asks first: each is a window of its own.
inline constexpr std::size_t kOpenAllWithoutAsking = 10;
inline std::string OpenAllQuestion(std::size_t count) {
  return "要在浏览器中打开全部 " + std::to_string(count) + " 个链接吗？每个链接打开一个新窗口。";
}
inline std::string SaveFailed(const std::string& path) {
  return "无法保存链接到 " + path + "。";
}
// The save dialog's title and its two file types.
inline constexpr const char* kSaveDialogTitle = "链接另存为";
inline constexpr const char* kTextFileType = "文本文件 (*.txt)";
inline constexpr const char* kHtmlFileType = "网页 (*.htm)";
// What a screen reader hears for the panel itself and for an entry's default action.
inline constexpr const char* kPanelName = "链接列表";
inline constexpr const char* kOpenAction = "打开";
// The face of the panel's text: the program's user-interface face.
inline constexpr const char* kFontFace = "宋体";

}  // namespace tovanel::app::link_panel_texts
