#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The program's pictures, drawn by the program itself at any pixel size (so they stay sharp at
// every DPI): the tray images, the glyphs of the top bar's flat buttons and the icon file.
namespace tovanel::app {

// Pixels row by row from the top, each 0xAARRGGBB with the colour premultiplied by alpha (the
// form the platform's alpha blending takes).
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The tray icon: coloured while the page-turn hotkeys are active, grey while they are paused.
Image DrawTrayImage(int size, bool active);
// The state lamp of the pause/activate button: a green dot when active, a grey one when paused.
Image DrawLampGlyph(int size, bool active);
// The arrows of the next-page and previous-page buttons.
Image DrawArrowGlyph(int size, bool next);
// The settings button's gear.
Image DrawSettingsGlyph(int size);

// An icon file (.ico) holding the images, each as a 32-bit bitmap with its mask.
std::vector<std::uint8_t> EncodeIco(const std::vector<Image>& images);

}  // namespace tovanel::app
