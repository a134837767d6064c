/*
 * Checks the About page's pictures: loading each supported format from a real file, refusing what
 * cannot be shown, the designed picture from the resource, the display that switches between a
 * chosen and the designed picture, and FittedRect. Test files are assembled byte by byte, or
 * recorded with GDI for metafiles, and written to a temporary folder. Each picture is drawn into a
 * white 32-bit Canvas. Chosen pixels are then compared with the expected colour within a
 * tolerance, since scaling and JPEG encoding shift colours slightly.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/codepage_win.h"
#include "integration/about_page.h"
#include "integration/picture_display_win.h"
#include "integration/picture_win.h"
#include "testing/jpeg_samples.h"
#include "testing/temp_folder_win.h"

// The About page's pictures made by the platform and drawn by GDI: every format from a real
// file, the designed picture from the test executable's resource.
namespace tovanel::integration {
namespace {

// A 32-bit white canvas to draw on; `At` reads a pixel as 0xRRGGBB.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top row, so At can index y * width + x directly.
    info.bmiHeader.biHeight = -height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_),
                               nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  HDC dc() const { return dc_; }
  std::uint32_t At(int x, int y) const {
    GdiFlush();
    return bits_[size_t(y) * size_t(width_) + size_t(x)] & 0xFFFFFF;
  }

 private:
  int width_;
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

// Compares the blue, green and red bytes separately; any channel further than `tolerance` from the
// expected one fails.
bool Near(std::uint32_t pixel, std::uint32_t expected, int tolerance = 12) {
  for (int shift : {0, 8, 16})
    if (std::abs(int(pixel >> shift & 0xFF) - int(expected >> shift & 0xFF)) > tolerance)
      return false;
  return true;
}

std::string Le16(unsigned v) {
  return {char(v & 0xFF), char(v >> 8 & 0xFF)};
}
std::string Le32(std::uint32_t v) {
  return Le16(v & 0xFFFF) + Le16(v >> 16);
}

// A 24-bit bitmap file of one colour (0xRRGGBB).
std::string BitmapFile(int width, int height, std::uint32_t colour) {
  // Rows are padded to a multiple of 4 bytes; a width of 7 gives 21 bytes of pixels, padded to 24.
  const int stride = (width * 3 + 3) & ~3;
  std::string pixels;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x)
      row += {char(colour & 0xFF), char(colour >> 8 & 0xFF), char(colour >> 16 & 0xFF)};
    row.resize(size_t(stride), '\0');
    pixels += row;
  }
  // 54 is the 14-byte file header plus the 40-byte info header, and also the offset of the pixels.
  return "BM" + Le32(54 + std::uint32_t(pixels.size())) + Le32(0) + Le32(54) + Le32(40) +
         Le32(std::uint32_t(width)) + Le32(std::uint32_t(height)) + Le16(1) + Le16(24) + Le32(0) +
         Le32(std::uint32_t(pixels.size())) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0) + pixels;
}

// An icon file with one 32 by 32 image of one opaque colour.
std::string IconFile(std::uint32_t colour) {
  // The image header's height is 64, twice the image, because an icon image carries its colour
  // pixels followed by a mask of the same height.
  std::string image = Le32(40) + Le32(32) + Le32(64) + Le16(1) + Le16(32) + Le32(0) +
                      Le32(32 * 32 * 4) + Le32(0) + Le32(0) + Le32(0) + Le32(0);
  for (int i = 0; i < 32 * 32; ++i) image += Le32(0xFF000000u | colour);
  // The mask has one bit per pixel, 4 bytes per 32-pixel row. All zero means no pixel is
  // transparent.
  image += std::string(32 * 4, '\0');  // the mask: every pixel drawn
  // A 6-byte directory of one image and a 16-byte entry put the image at offset 22.
  return Le16(0) + Le16(1) + Le16(1) + std::string{32, 32, 0, 0} + Le16(1) + Le16(32) +
         Le32(std::uint32_t(image.size())) + Le32(22) + image;
}

// A metafile's records: a red rectangle over the whole 100 by 50 picture.
void DrawRedRectangle(HDC dc) {
  HBRUSH red = CreateSolidBrush(RGB(220, 20, 20));
  HGDIOBJ old_brush = SelectObject(dc, red);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  // With the null pen, Rectangle leaves out the right and bottom edges, so 101 by 51 fills exactly
  // the 100 by 50 units. The colour, RGB(220, 20, 20), is the 0xDC1414 the tests expect.
  Rectangle(dc, 0, 0, 101, 51);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(red);
}

// A placeable Windows metafile of DrawRedRectangle: 100 by 50 units, 96 to the inch.
std::string PlaceableMetafileFile() {
  HDC recorder = CreateMetaFileW(nullptr);
  SetWindowOrgEx(recorder, 0, 0, nullptr);
  SetWindowExtEx(recorder, 100, 50, nullptr);
  DrawRedRectangle(recorder);
  HMETAFILE meta = CloseMetaFile(recorder);
  std::string body(GetMetaFileBitsEx(meta, 0, nullptr), '\0');
  GetMetaFileBitsEx(meta, UINT(body.size()), body.data());
  DeleteMetaFile(meta);
  // The placeable header is 20 bytes: key, handle, the 0,0,100,50 bounding box, 96 units per inch
  // and a reserved word.
  std::string header =
      Le32(0x9AC6CDD7) + Le16(0) + Le16(0) + Le16(0) + Le16(100) + Le16(50) + Le16(96) + Le32(0);
  unsigned checksum = 0;
  // The checksum is the XOR of the header's ten 16-bit words, appended before the metafile
  // records.
  for (size_t i = 0; i < header.size(); i += 2)
    checksum ^= std::uint8_t(header[i]) | std::uint8_t(header[i + 1]) << 8;
  return header + Le16(checksum) + body;
}

// An enhanced metafile of DrawRedRectangle, framed 100 by 50 pixels at 96 DPI.
std::string EnhancedMetafileFile() {
  // The frame is in hundredths of a millimetre: 100 pixels at 96 DPI is 100 * 2540 / 96 = 2645,
  // and 50 pixels is 1322.
  RECT frame{0, 0, 100 * 2540 / 96, 50 * 2540 / 96};
  HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  DrawRedRectangle(recorder);
  HENHMETAFILE meta = CloseEnhMetaFile(recorder);
  std::string bytes(GetEnhMetaFileBits(meta, 0, nullptr), '\0');
  GetEnhMetaFileBits(meta, UINT(bytes.size()), reinterpret_cast<BYTE*>(bytes.data()));
  DeleteEnhMetaFile(meta);
  return bytes;
}

class PictureFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    temp_.WriteFile(name, bytes);
    return temp_.PathOf(name);
  }
  testing::TempFolder temp_;
};

TEST_F(PictureFileTest, EveryFormatLoadsAndDrawsStretchedOverItsArea) {
  struct Case {
    std::string name, bytes;
    PictureFormat format;
    std::uint32_t colour;
  } cases[] = {
      {"photo.jpg",
       testing::EncodeJpeg(
           {.width = 40, .height = 20, .colour = [](int, int) { return 0x20A040u; }}),
       PictureFormat::kJpeg, 0x20A040},
      {"flat.bmp", BitmapFile(7, 5, 0x3050E0), PictureFormat::kBitmap, 0x3050E0},
      {"mark.ico", IconFile(0xE0A010), PictureFormat::kIcon, 0xE0A010},
      {"drawing.wmf", PlaceableMetafileFile(), PictureFormat::kMetafile, 0xDC1414},
      {"drawing.emf", EnhancedMetafileFile(), PictureFormat::kEnhancedMetafile, 0xDC1414},
      {"图片 名.jpg", testing::EncodeJpeg({}), PictureFormat::kJpeg, 0x3366CC},
  };
  for (const Case& c : cases) {
    // The target area is 167 by 80, the same size as the RECT drawn into below.
    auto picture = Picture::FromFile(Write(c.name, c.bytes), SIZE{167, 80});
    ASSERT_TRUE(picture) << c.name;
    EXPECT_EQ(picture->format(), c.format) << c.name;
    Canvas canvas(200, 100);
    picture->Draw(canvas.dc(), RECT{10, 10, 177, 90});
    // The centre and points 4 pixels inside two opposite corners must all show the colour, which
    // shows the picture is stretched over the whole area rather than fitted.
    EXPECT_TRUE(Near(canvas.At(93, 50), c.colour))
        << c.name << std::hex << " " << canvas.At(93, 50);
    EXPECT_TRUE(Near(canvas.At(14, 14), c.colour))
        << c.name << std::hex << " " << canvas.At(14, 14);
    EXPECT_TRUE(Near(canvas.At(173, 86), c.colour))
        << c.name << std::hex << " " << canvas.At(173, 86);
    EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFu) << c.name;  // outside the area
    EXPECT_EQ(canvas.At(190, 95), 0xFFFFFFu) << c.name;
  }
}

TEST_F(PictureFileTest, WhatCannotBeShownIsTurnedAway) {
  std::string huge = BitmapFile(4, 4, 0);
  // Offset 18 is the width field of the info header, after the 14-byte file header and the 4-byte
  // size field.
  huge.replace(18, 4, Le32(16385));  // the header claims 16385 pixels of width
  const std::string jpeg = testing::EncodeJpeg({});
  struct Case {
    std::string name, bytes;
  } cases[] = {
      {"wide.bmp", huge},
      {"notes.jpg", "these are notes, not a picture"},
      {"cut.jpg", jpeg.substr(0, 30)},
      {"empty.ico", ""},
      {"picture.png", "\x89PNG\r\n\x1a\n" + std::string(64, '\0')},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(Picture::FromFile(Write(c.name, c.bytes), SIZE{167, 80})) << c.name;
  EXPECT_FALSE(Picture::FromFile(temp_.PathOf("missing.jpg"), SIZE{167, 80}));
  // A folder path must be turned away like a missing file.
  EXPECT_FALSE(Picture::FromFile(temp_.Path(), SIZE{167, 80}));  // a folder
}

TEST(DesignedPicture, ComesFromTheResourceAtTheAreasSize) {
  auto designed = Picture::Designed(SIZE{167, 80});
  ASSERT_TRUE(designed);
  EXPECT_EQ(designed->format(), PictureFormat::kJpeg);
  EXPECT_EQ(designed->size().cx, 167);  // the 334 by 160 picture decoded at one half
  EXPECT_EQ(designed->size().cy, 80);
  auto sharp = Picture::Designed(SIZE{300, 150});  // 180 % of the page's size
  ASSERT_TRUE(sharp);
  // Asking for 300 by 150 gives the full 334-wide picture, not a half-size one.
  EXPECT_EQ(sharp->size().cx, 334);
  Canvas canvas(kPictureWidth, kPictureHeight);
  designed->Draw(canvas.dc(), RECT{0, 0, kPictureWidth, kPictureHeight});
  EXPECT_TRUE(Near(canvas.At(1, 40), 0x297861, 20)) << std::hex << canvas.At(1, 40);
  EXPECT_TRUE(Near(canvas.At(135, 36), 0xFFFFFF, 20)) << std::hex << canvas.At(135, 36);
}

TEST_F(PictureFileTest, TheDisplayShowsAChosenPictureUntilTheDesignedOneIsRestored) {
  int changes = 0;
  WinPictureDisplay display(SIZE{167, 80}, [&] { ++changes; });
  // A new display starts with the designed picture.
  ASSERT_TRUE(display.Current());
  EXPECT_TRUE(display.ShowsDesigned());
  const Picture* designed = display.Current();

  EXPECT_TRUE(display.ShowFile(Write("blue.bmp", BitmapFile(4, 4, 0x0000FF))));
  EXPECT_FALSE(display.ShowsDesigned());
  EXPECT_EQ(changes, 1);
  // A failed ShowFile keeps the previous picture and does not call the change callback.
  EXPECT_FALSE(display.ShowFile(Write("bad.jpg", "bad")));  // the blue one stays
  EXPECT_EQ(changes, 1);
  Canvas canvas(20, 20);
  display.Draw(canvas.dc(), RECT{0, 0, 20, 20});
  EXPECT_TRUE(Near(canvas.At(10, 10), 0x0000FF));

  display.ShowDesigned();
  EXPECT_TRUE(display.ShowsDesigned());
  // Restoring gives back the same designed object, not a fresh load.
  EXPECT_EQ(display.Current(), designed);
  EXPECT_EQ(changes, 2);
}

TEST(FittedRect, KeepsProportionsAndCentres) {
  // 200 by 100 fitted into 100 by 100 scales by one half to 100 by 50, centred with 25 above and
  // 25 below.
  RECT wide = FittedRect(SIZE{200, 100}, RECT{0, 0, 100, 100});
  EXPECT_EQ(wide.left, 0);
  EXPECT_EQ(wide.right, 100);
  EXPECT_EQ(wide.top, 25);
  EXPECT_EQ(wide.bottom, 75);
  // 10 by 40 into 100 by 50 is limited by height: 50 high and 12.5 wide, which comes out as 13,
  // centred at 10 + 87 / 2 = 53.
  RECT tall = FittedRect(SIZE{10, 40}, RECT{10, 10, 110, 60});
  EXPECT_EQ(tall.bottom - tall.top, 50);
  EXPECT_EQ(tall.right - tall.left, 13);
  EXPECT_EQ(tall.left, 10 + (100 - 13) / 2);
}

}  // namespace
}  // namespace tovanel::integration
