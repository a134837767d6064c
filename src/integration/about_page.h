#pragma once
#include <array>
#include <string_view>

// The texts of the About page and the help page's link: captions, hints and menu items.
namespace tovanel::integration {

inline constexpr std::string_view kStudioName = "Norvane";  // the studio link's caption
// The author credit: the author's name followed by "作品" (works).
inline constexpr std::string_view kAuthorCredit = "远帆作品";
// The greyed line naming the maker's other software.
inline constexpr std::string_view kOtherSoftwareLine = "更多 Norvane 小工具见作者主页";

inline constexpr std::string_view kAuthorLinkHint = "点击访问作者空间";
inline constexpr std::string_view kStudioLinkHint = "点击访问作者主页获取更多软件";
inline constexpr std::string_view kDemonstrationLinkCaption = "在线图文演示与意见反馈";
inline constexpr std::string_view kHelpLinkHint = "使用帮助";
inline constexpr std::string_view kFeedbackLinkCaption = "欢迎提出使用意见与反馈";

// The picture's hints: the designed picture's, and the one a picture of the user's own gets at
// start-up.
inline constexpr std::string_view kDesignedPictureHint =
    "点击访问作者空间，右键更换成自己喜欢的图片";
inline constexpr std::string_view kChosenPictureHint =
    "当前显示的是你喜欢的图片，点击访问作者空间，右键更换图片或恢复默认图片";
// The picture's right-click menu.
inline constexpr std::string_view kChangePictureItem = "更换图片...";
inline constexpr std::string_view kRestoreDefaultItem = "恢复默认";

// The picture area at 96 DPI: left 9, top 7, 167 by 80, the picture stretched to fill it.
inline constexpr int kPictureLeft = 9, kPictureTop = 7;
inline constexpr int kPictureWidth = 167, kPictureHeight = 80;

// The file types the picture dialog offers: every format the picture can show, first all of
// them together.
struct PictureFileType {
  std::string_view description;
  std::string_view patterns;  // ";"-separated
};
inline constexpr std::array<PictureFileType, 7> kPictureFileTypes = {{
    {"所有图片 (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)", "*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf"},
    {"JPEG 图像 (*.jpg)", "*.jpg"},
    {"JPEG 图像 (*.jpeg)", "*.jpeg"},
    {"位图 (*.bmp)", "*.bmp"},
    {"图标 (*.ico)", "*.ico"},
    {"增强型图元文件 (*.emf)", "*.emf"},
    {"图元文件 (*.wmf)", "*.wmf"},
}};

}  // namespace tovanel::integration
