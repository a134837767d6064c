/*
 * Tests ProbePicture, Showable and DecodeJpeg. ProbePicture reads a file's leading bytes to tell
 * its format and pixel size. Showable turns away unknown formats, empty sizes and any side over
 * 16384 pixels. DecodeJpeg turns JPEG bytes into 32-bit pixels, optionally scaled down to cover a
 * fit area. Helper functions build minimal little-endian headers for bitmaps, icons and both kinds
 * of metafile, and WithFrameSize patches a real JPEG's frame size. The JPEG samples come from
 * testing::EncodeJpeg, and colour checks allow a per-channel tolerance because JPEG is lossy.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "integration/jpeg_decoder.h"
#include "integration/picture_probe.h"
#include "testing/jpeg_samples.h"

namespace tovanel::integration {
namespace {

using testing::EncodeJpeg;
using testing::JpegSample;

// Low byte first: Le16(0x1234) gives the bytes 34 12. Bits above 16 are dropped, which is how
// negative 16-bit coordinates passed as unsigned come out in two's complement.
std::string Le16(unsigned v) {
  return {char(v & 0xFF), char(v >> 8 & 0xFF)};
}
// Two 16-bit halves with the low half first, so Le32(54) gives the bytes 36 00 00 00.
std::string Le32(std::uint32_t v) {
  return Le16(v & 0xFFFF) + Le16(v >> 16);
}

// The first bytes of a bitmap file with an info header of that size.
std::string BitmapHeader(std::int32_t width, std::int32_t height, std::uint32_t info_size = 40) {
  // Writes the signature, a zero file size, the reserved field, a pixel-data offset of 54, then
  // the info header's own size. A 12-byte core header stores 16-bit width and height, while larger
  // headers store 32-bit signed ones.
  std::string b = "BM" + Le32(0) + Le32(0) + Le32(54) + Le32(info_size);
  if (info_size == 12)
    return b + Le16(std::uint32_t(width)) + Le16(std::uint32_t(height)) + Le32(0);
  // 18 bytes so far, plus 4 for the width, 4 for the height and 28 zero bytes of padding, makes 54
  // bytes, matching the pixel-data offset.
  return b + Le32(std::uint32_t(width)) + Le32(std::uint32_t(height)) + std::string(28, '\0');
}

// An icon directory with entries of these sizes (0 standing for 256).
std::string IconDirectory(std::initializer_list<std::pair<int, int>> sizes) {
  // Writes reserved 0, type 1, then the entry count. Each entry is 16 bytes, with width and height
  // in its first two bytes, one byte each, which is why 256 is written as 0.
  std::string b = Le16(0) + Le16(1) + Le16(unsigned(sizes.size()));
  for (auto [w, h] : sizes) b += std::string{char(w), char(h)} + std::string(14, '\0');
  return b;
}

// A placeable metafile header: bounding box and units per inch, then a metafile header.
std::string PlaceableMetafile(int left, int top, int right, int bottom, unsigned inch) {
  // A 22-byte placeable header (key, handle, bounding box as four 16-bit values, units per inch,
  // reserved field, checksum), followed by 18 zero bytes for the metafile header.
  return Le32(0x9AC6CDD7) + Le16(0) + Le16(unsigned(left)) + Le16(unsigned(top)) +
         Le16(unsigned(right)) + Le16(unsigned(bottom)) + Le16(inch) + Le32(0) + Le16(0) +
         std::string(18, '\0');
}

// An enhanced metafile header with its frame in hundredths of a millimetre.
std::string EnhancedMetafile(int left, int top, int right, int bottom) {
  // Writes record type 1 and record size 88, 16 bytes of bounds, the frame, a fixed signature
  // field, and 44 bytes of padding, which make the record 88 bytes long.
  return Le32(1) + Le32(88) + std::string(16, '\0') + Le32(std::uint32_t(left)) +
         Le32(std::uint32_t(top)) + Le32(std::uint32_t(right)) + Le32(std::uint32_t(bottom)) +
         Le32(0x464D4520) + std::string(44, '\0');
}

// An icon's size is that of its largest entry, with 0 read as 256. An upside-down placeable box
// and a top-down bitmap's negative height both give positive sizes, and metafile units convert to
// pixels at 96 per inch.
TEST(PictureProbe, KnowsEachFormatAndItsSize) {
  const std::string jpeg = EncodeJpeg({.width = 40, .height = 30});
  struct Case {
    std::string name, bytes;
    PictureFormat format;
    int width, height;
  } cases[] = {
      {"jpeg", jpeg, PictureFormat::kJpeg, 40, 30},
      {"progressive jpeg", EncodeJpeg({.width = 9, .height = 7, .progressive = true}),
       PictureFormat::kJpeg, 9, 7},
      {"bitmap", BitmapHeader(640, 480), PictureFormat::kBitmap, 640, 480},
      {"top-down bitmap", BitmapHeader(640, -480), PictureFormat::kBitmap, 640, 480},
      {"OS/2 bitmap", BitmapHeader(33, 44, 12), PictureFormat::kBitmap, 33, 44},
      {"icon", IconDirectory({{16, 16}, {0, 0}, {48, 48}}), PictureFormat::kIcon, 256, 256},
      // 1440 units to the inch: 2880 by 1440 units is 2 by 1 inches, 192 by 96 pixels.
      {"metafile", PlaceableMetafile(0, 0, 2880, 1440, 1440), PictureFormat::kMetafile, 192, 96},
      {"metafile upside down", PlaceableMetafile(100, 1540, 2980, 100, 1440),
       PictureFormat::kMetafile, 192, 96},
      // 5080 by 2540 hundredths of a millimetre: 2 by 1 inches.
      {"enhanced metafile", EnhancedMetafile(0, 0, 5080, 2540), PictureFormat::kEnhancedMetafile,
       192, 96},
  };
  for (const Case& c : cases) {
    // The bitmap, icon and metafile cases hold only headers, so the probe sizes them without any
    // pixel data.
    PictureHeader header = ProbePicture(c.bytes);
    EXPECT_EQ(header.format, c.format) << c.name;
    EXPECT_EQ(header.width, c.width) << c.name;
    EXPECT_EQ(header.height, c.height) << c.name;
    EXPECT_TRUE(Showable(header)) << c.name;
  }
}

// Each case must fail Showable because the format is unknown or the size is zero, negative, or cut
// off before it can be read. The PNG and GIF signatures are turned away too.
TEST(PictureProbe, TurnsAwayWhatItCannotSizeOrShow) {
  const std::string jpeg = EncodeJpeg({});
  struct Case {
    std::string name, bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "hello, world"},
      {"png", "\x89PNG\r\n\x1a\n"},
      {"gif", "GIF89a"},
      {"jpeg cut before its frame", jpeg.substr(0, 20)},
      {"jpeg start alone", "\xFF\xD8\xFF"},
      {"bitmap cut short", BitmapHeader(10, 10).substr(0, 20)},
      {"bitmap of no width", BitmapHeader(0, 10)},
      {"bitmap of negative width", BitmapHeader(-5, 10)},
      {"icon without entries", IconDirectory({})},
      {"icon directory cut short", IconDirectory({{16, 16}}).substr(0, 12)},
      {"metafile of no units", PlaceableMetafile(0, 0, 100, 100, 0)},
      {"metafile of no area", PlaceableMetafile(5, 5, 5, 5, 1440)},
      {"enhanced metafile of an empty frame", EnhancedMetafile(0, 0, 0, 100)},
      {"non-placeable metafile", Le16(1) + Le16(9) + Le16(0x300) + std::string(12, '\0')},
  };
  for (const Case& c : cases) EXPECT_FALSE(Showable(ProbePicture(c.bytes))) << c.name;
}

// The limit is inclusive: 16384 passes and 16385 fails on either side, and a top-down height
// counts by its magnitude. A height of 0x80000000 has no positive 32-bit magnitude and must be
// refused rather than wrap around.
TEST(PictureProbe, SixteenThousandThreeHundredEightyFourPixelsAreTheMostOnASide) {
  EXPECT_TRUE(Showable(ProbePicture(BitmapHeader(16384, 16384))));
  EXPECT_FALSE(Showable(ProbePicture(BitmapHeader(16385, 10))));
  EXPECT_FALSE(Showable(ProbePicture(BitmapHeader(10, -16385))));
  EXPECT_FALSE(Showable(ProbePicture(BitmapHeader(10, std::int32_t(0x80000000u)))));
  // 16385 pixels at 96 DPI of a metafile.
  EXPECT_FALSE(Showable(ProbePicture(EnhancedMetafile(0, 0, 16385 * 2540 / 96 + 20, 100))));
  // 64000 units at 96 per inch is 64000 pixels wide, far past the limit, while the box edges
  // -32000 and 32000 still fit in 16 signed bits.
  EXPECT_FALSE(Showable(ProbePicture(PlaceableMetafile(-32000, 0, 32000, 10, 96))));
}

// True when the colour is within `tolerance` of the expected one on each channel (JPEG is
// lossy).
bool Near(std::uint32_t pixel, std::uint32_t expected, int tolerance = 6) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(int(pixel >> shift & 0xFF) - int(expected >> shift & 0xFF)) > tolerance)
      return false;
  }
  // The pixel must also be fully opaque, with 0xFF in the top byte; the channels are compared in
  // 0xAARRGGBB order, with blue in the low byte.
  return (pixel >> 24) == 0xFF;
}

TEST(JpegDecoder, DecodesColourGreyAndCmykPictures) {
  // Left half red, right half blue: the decoder keeps the order of channels and of pixels.
  auto halves = [](int x, int) { return x < 16 ? 0xE02010u : 0x2040D0u; };
  struct Case {
    std::string name;
    JpegSample sample;
    std::uint32_t left, right;
  } cases[] = {
      {"rgb", {.width = 32, .height = 8, .colour = halves}, 0xE02010, 0x2040D0},
      {"progressive",
       {.width = 32, .height = 8, .progressive = true, .colour = halves},
       0xE02010,
       0x2040D0},
      {"grey",
       {.width = 32, .height = 8, .colours = JpegSample::Colours::kGrey, .colour = halves},
       0x202020,
       0x404040},
      {"cmyk",
       {.width = 32, .height = 8, .colours = JpegSample::Colours::kCmyk, .colour = halves},
       0xE02010,
       0x2040D0},
      {"adobe cmyk",
       {.width = 32, .height = 8, .colours = JpegSample::Colours::kInvertedCmyk, .colour = halves},
       0xE02010,
       0x2040D0},
  };
  // Both CMYK kinds must come back as the original RGB colours, so inverted CMYK has to be
  // recognised. The index y*32+x picks pixel (4,3) in the left half and pixel (27,5) in the right
  // half.
  for (const Case& c : cases) {
    auto picture = DecodeJpeg(EncodeJpeg(c.sample));
    ASSERT_TRUE(picture) << c.name;
    EXPECT_EQ(picture->width, 32) << c.name;
    EXPECT_EQ(picture->height, 8) << c.name;
    ASSERT_EQ(picture->pixels.size(), 32u * 8u) << c.name;
    EXPECT_TRUE(Near(picture->pixels[3 * 32 + 4], c.left))
        << c.name << std::hex << " " << picture->pixels[3 * 32 + 4];
    EXPECT_TRUE(Near(picture->pixels[5 * 32 + 27], c.right))
        << c.name << std::hex << " " << picture->pixels[5 * 32 + 27];
  }
}

TEST(JpegDecoder, KeepsTheRowsInOrder) {
  // A white top band over a black bottom band: row 2 must be white and row 13 black, which catches
  // a picture decoded upside down.
  auto bands = [](int, int y) { return y < 8 ? 0xFFFFFFu : 0x000000u; };
  auto picture = DecodeJpeg(EncodeJpeg({.width = 8, .height = 16, .colour = bands}));
  ASSERT_TRUE(picture);
  EXPECT_TRUE(Near(picture->pixels[2 * 8 + 4], 0xFFFFFF));
  EXPECT_TRUE(Near(picture->pixels[13 * 8 + 4], 0x000000));
}

// The decoder picks the smallest of the scales 1, 1/2, 1/4 and 1/8 whose result still covers the
// fit area on both sides, and a zero area means full size. For example, 800 by 400 fitted to 500
// by 10 stays full size because half would give only 400.
TEST(JpegDecoder, ALargePictureIsDecodedNoLargerThanItsAreaNeeds) {
  const std::string jpeg = EncodeJpeg({.width = 800, .height = 400, .quality = 50});
  struct Case {
    int fit_width, fit_height, width, height;
  } cases[] = {
      {167, 80, 200, 100},  // 1/4; 1/8 (100 by 50) would not cover 167
      {100, 50, 100, 50},   // 1/8
      {0, 0, 800, 400},     // no area: full size
      {500, 10, 800, 400},  // 1/2 would give 400 < 500
      {400, 200, 400, 200},
  };
  for (const Case& c : cases) {
    auto picture = DecodeJpeg(jpeg, c.fit_width, c.fit_height);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, c.width) << c.fit_width << "x" << c.fit_height;
    EXPECT_EQ(picture->height, c.height) << c.fit_width << "x" << c.fit_height;
    // Every scale must keep the sample's colour, checked at the middle pixel against 0x3366CC.
    EXPECT_TRUE(Near(picture->pixels[picture->pixels.size() / 2], 0x3366CC));
  }
}

// Sets the frame header's height and width (big-endian) of a JPEG file.
std::string WithFrameSize(std::string jpeg, unsigned width, unsigned height) {
  // Walks the marker segments from just after the start-of-image marker. at + 9 < size keeps the
  // frame fields at at+5 to at+8 in range. Only baseline (C0) and progressive (C2) frames are
  // patched, and any other file comes back unchanged.
  for (size_t at = 2; at + 9 < jpeg.size();) {
    const unsigned marker = std::uint8_t(jpeg[at + 1]);
    if (marker == 0xC0 || marker == 0xC2) {
      // After the marker come two length bytes and one precision byte, then height and width, each
      // big-endian; a width of 16385 is written as 0x40 0x01.
      jpeg[at + 5] = char(height >> 8), jpeg[at + 6] = char(height);
      jpeg[at + 7] = char(width >> 8), jpeg[at + 8] = char(width);
      return jpeg;
    }
    // Skips the marker's two bytes plus its big-endian segment length, which counts its own two
    // bytes but not the marker.
    at += 2 + (std::uint8_t(jpeg[at + 2]) << 8 | std::uint8_t(jpeg[at + 3]));
  }
  return jpeg;
}

// ProbePicture reports the patched width even though it is over the limit. DecodeJpeg refuses both
// oversize frames, even with a small fit area that would scale them down.
TEST(JpegDecoder, RefusesPicturesLargerThanTheLimit) {
  const std::string jpeg = EncodeJpeg({.width = 16, .height = 16});
  const std::string wide = WithFrameSize(jpeg, 16385, 16);
  EXPECT_EQ(ProbePicture(wide).width, 16385);
  EXPECT_FALSE(DecodeJpeg(wide, 167, 80));
  EXPECT_FALSE(DecodeJpeg(WithFrameSize(jpeg, 16, 20000), 167, 80));
}

// A zero frame size is refused, as is any input without complete headers.
TEST(JpegDecoder, RefusesWhatIsNoJpegPicture) {
  const std::string jpeg = EncodeJpeg({});
  struct Case {
    std::string name, bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "not a picture at all"},
      {"start of image alone", "\xFF\xD8"},
      {"headers cut short", jpeg.substr(0, jpeg.size() / 8)},
      {"bitmap", BitmapHeader(4, 4) + std::string(64, '\0')},
      {"zero size", WithFrameSize(jpeg, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_FALSE(DecodeJpeg(c.bytes)) << c.name;
}

TEST(JpegDecoder, AFileCutShortGivesThePictureAsFarAsItGoes) {
  // The top rows are one colour; the rest is noise, which makes the scan data the bulk of the
  // file, so that the cut falls into the picture and not into its headers.
  auto top_then_noise = [](int x, int y) {
    // Scrambling x and y bit by bit gives noise that compresses poorly.
    return y < 16 ? 0x3366CCu : std::uint32_t(x * 2654435761u ^ y * 40503u) & 0xFFFFFFu;
  };
  const std::string jpeg =
      EncodeJpeg({.width = 64, .height = 64, .quality = 100, .colour = top_then_noise});
  // Guards the premise stated above: in a file this large, a cut at three quarters lands in scan
  // data.
  ASSERT_GT(jpeg.size(), 4000u);
  // Keeps the first three quarters of the file; the result is still 64 pixels wide, and its top
  // rows, decoded before the cut, keep their colour.
  auto picture = DecodeJpeg(jpeg.substr(0, jpeg.size() * 3 / 4));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 64);
  EXPECT_TRUE(Near(picture->pixels[2 * 64 + 2], 0x3366CC));
}

// Reads the file at the path in TOVANEL_DESIGNED_PICTURE. Its size of 334 by 160 is twice 167 by
// 80, the fit area used in the refusal test. The colour tolerances are wider here than in the
// synthetic tests.
TEST(DesignedPicture, IsTheBuildsJpegAtTwiceThePageSize) {
  std::ifstream file(TOVANEL_DESIGNED_PICTURE, std::ios::binary);
  ASSERT_TRUE(file) << TOVANEL_DESIGNED_PICTURE;
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(ProbePicture(bytes).format, PictureFormat::kJpeg);
  auto picture = DecodeJpeg(bytes);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 334);
  EXPECT_EQ(picture->height, 160);
  // Row-major index into rows 334 pixels wide.
  auto at = [&](int x, int y) { return picture->pixels[size_t(y) * 334 + size_t(x)]; };
  EXPECT_TRUE(Near(at(2, 80), 0x297861, 12)) << std::hex << at(2, 80);      // green ground
  EXPECT_TRUE(Near(at(90, 50), 0xFCFAF0, 16)) << std::hex << at(90, 50);    // the left page
  EXPECT_TRUE(Near(at(270, 72), 0xFFFFFF, 16)) << std::hex << at(270, 72);  // the arrow
}

}  // namespace
}  // namespace tovanel::integration
