#include "app/artwork.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace tovanel::app {
namespace {

struct Rgb { int r, g, b, a; };
Rgb Pixel(const Image& image, int x, int y) {
  std::uint32_t p = image.at(x, y);
  return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF), int(p >> 24)};
}

TEST(Artwork, LampIsGreenWhenActiveAndGreyWhenPaused) {
  for (int size : {16, 24, 32}) {
    Image green = DrawLampGlyph(size, true), grey = DrawLampGlyph(size, false);
    ASSERT_EQ(green.width, size);
    ASSERT_EQ(green.pixels.size(), size_t(size * size));
    // Below the highlight, inside the dot.
    Rgb g = Pixel(green, size / 2, size * 5 / 8), s = Pixel(grey, size / 2, size * 5 / 8);
    EXPECT_EQ(g.a, 255);
    EXPECT_GT(g.g, g.r + 60);
    EXPECT_GT(g.g, g.b + 60);
    EXPECT_LE(std::abs(s.r - s.g) + std::abs(s.g - s.b), 4);  // grey: channels alike
    EXPECT_EQ(Pixel(green, 0, 0).a, 0);                         // corners stay clear
  }
}

TEST(Artwork, TrayImagesDifferOnlyInColourfulness) {
  Image active = DrawTrayImage(48, true), paused = DrawTrayImage(48, false);
  int colourful = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      Rgb a = Pixel(active, x, y), p = Pixel(paused, x, y);
      EXPECT_EQ(a.a, p.a) << x << "," << y;  // same outline
      if (std::abs(a.r - a.b) > 60) ++colourful;
      EXPECT_LE(std::abs(p.r - p.g) + std::abs(p.g - p.b), 6) << x << "," << y;
    }
  }
  EXPECT_GT(colourful, 48 * 48 / 3);
}

TEST(Artwork, ArrowsPointTheirWay) {
  // The next-page arrow's head is on the right: more ink right of the centre than left.
  auto ink = [](const Image& img, int from, int to) {
    int sum = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = from; x < to; ++x) sum += int(img.at(x, y) >> 24);
    return sum;
  };
  Image next = DrawArrowGlyph(20, true), prev = DrawArrowGlyph(20, false);
  EXPECT_GT(ink(next, 10, 20), ink(next, 0, 10));
  EXPECT_GT(ink(prev, 0, 10), ink(prev, 10, 20));
  Image gear = DrawSettingsGlyph(20);
  EXPECT_EQ(Pixel(gear, 10, 10).a, 0);    // the hole
  EXPECT_EQ(Pixel(gear, 10, 5).a, 255);   // the ring
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

TEST(EncodeIco, WritesADirectoryAndBottomUpStraightAlphaBitmaps) {
  Image img{2, 2, {0x80400000, 0x00000000, 0xFF0000FF, 0xFFFFFFFF}};
  std::vector<std::uint8_t> ico = EncodeIco({img});
  ASSERT_EQ(ico.size(), 6 + 16 + 40 + 16 + 8u);
  EXPECT_EQ(ico[2], 1);  // type: icon
  EXPECT_EQ(ico[4], 1);  // one image
  EXPECT_EQ(ico[6], 2);  // 2 by 2
  EXPECT_EQ(U32(ico, 6 + 8), 40 + 16 + 8u);
  EXPECT_EQ(U32(ico, 6 + 12), 22u);
  EXPECT_EQ(U32(ico, 22 + 8), 4u);  // height counts colour and mask rows
  size_t pixels = 22 + 40;
  // Bottom row first: blue opaque, then white.
  EXPECT_EQ(U32(ico, pixels), 0xFF0000FFu);
  EXPECT_EQ(U32(ico, pixels + 4), 0xFFFFFFFFu);
  // Top row: half-transparent red, un-premultiplied (0x40 at alpha 0x80 is 0x80), then clear.
  EXPECT_EQ(U32(ico, pixels + 8), 0x80800000u);
  EXPECT_EQ(U32(ico, pixels + 12), 0u);
  size_t mask = pixels + 16;
  EXPECT_EQ(ico[mask], 0x00);      // bottom row: nothing transparent
  EXPECT_EQ(ico[mask + 4], 0x40);  // top row: the second pixel is
}

// tovan.ico ships beside the program; it must be what the drawing code draws today. Run with
// TOVANEL_WRITE_ICON=1 to write it anew after changing the artwork.
TEST(EncodeIco, ShippedIconMatchesTheArtwork) {
  std::vector<std::uint8_t> want =
      EncodeIco({DrawTrayImage(48, true), DrawTrayImage(32, true), DrawTrayImage(16, true)});
  std::string path = __FILE__;  // tests/core/ -> src/app/
  path = path.substr(0, path.find_last_of("/\\")) + "/../../src/app/tovan.ico";
  if (const char* write = std::getenv("TOVANEL_WRITE_ICON"); write && *write == '1') {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(want.data()),
                                                std::streamsize(want.size()));
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  std::vector<std::uint8_t> have{std::istreambuf_iterator<char>(file), {}};
  EXPECT_TRUE(have == want) << "run with TOVANEL_WRITE_ICON=1 to refresh " << path;
}

}  // namespace
}  // namespace tovanel::app
