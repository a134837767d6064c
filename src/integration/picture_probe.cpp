#include "integration/picture_probe.h"

#include <cstdint>
#include <cstdlib>

namespace tovanel::integration {

namespace {

std::uint32_t U16(std::string_view b, size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}
std::uint32_t U32(std::string_view b, size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}
std::int32_t I16(std::string_view b, size_t at) {
  return std::int16_t(U16(b, at));
}
std::int64_t I32(std::string_view b, size_t at) {
  return std::int32_t(U32(b, at));
}
std::uint32_t BigU16(std::string_view b, size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) << 8 | std::uint8_t(b[at + 1]);
}

// A size that does not fit an int is as good as too large.
int Clamp(std::int64_t value) {
  return value > 0x7fffffff ? 0x7fffffff : value < 0 ? 0 : int(value);
}

PictureHeader Jpeg(std::string_view b) {
  // Markers from the start of image up to the first frame header, which holds the size.
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (std::uint8_t(b[at]) != 0xFF) return {};
    std::uint8_t marker = std::uint8_t(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return {};  // end, or scan data without a frame
    const size_t length = BigU16(b, at + 2);
    if (length < 2) return {};
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7 || at + 9 > b.size()) return {};
      return {PictureFormat::kJpeg, int(BigU16(b, at + 7)), int(BigU16(b, at + 5))};
    }
    at += 2 + length;
  }
  return {};
}

PictureHeader Bitmap(std::string_view b) {
  if (b.size() < 26) return {};
  const std::uint32_t header_size = U32(b, 14);
  if (header_size == 12) return {PictureFormat::kBitmap, int(U16(b, 18)), int(U16(b, 20))};
  if (header_size < 16) return {};
  // A negative height marks rows stored from the top.
  return {PictureFormat::kBitmap, Clamp(I32(b, 18)), Clamp(std::llabs(I32(b, 22)))};
}

PictureHeader Icon(std::string_view b) {
  const std::uint32_t count = U16(b, 4);
  if (count == 0 || b.size() < 6 + 16 * size_t(count)) return {};
  PictureHeader header{PictureFormat::kIcon, 0, 0};
  for (size_t entry = 6; entry < 6 + 16 * size_t(count); entry += 16) {
    // A width or height byte of 0 means 256.
    int width = std::uint8_t(b[entry]) ? std::uint8_t(b[entry]) : 256;
    int height = std::uint8_t(b[entry + 1]) ? std::uint8_t(b[entry + 1]) : 256;
    if (width * height > header.width * header.height) header.width = width, header.height = height;
  }
  return header;
}

PictureHeader Metafile(std::string_view b) {
  // The placeable header: a bounding box in units of which `inch` make an inch.
  if (b.size() < 22 + 18) return {};
  const std::int64_t inch = U16(b, 14);
  if (inch == 0) return {};
  const std::int64_t width = std::llabs(std::int64_t(I16(b, 10)) - I16(b, 6));
  const std::int64_t height = std::llabs(std::int64_t(I16(b, 12)) - I16(b, 8));
  return {PictureFormat::kMetafile, Clamp((width * 96 + inch / 2) / inch),
          Clamp((height * 96 + inch / 2) / inch)};
}

PictureHeader EnhancedMetafile(std::string_view b) {
  // The frame, in hundredths of a millimetre (2540 to the inch).
  const std::int64_t width = I32(b, 32) - I32(b, 24), height = I32(b, 36) - I32(b, 28);
  if (width <= 0 || height <= 0) return {};
  return {PictureFormat::kEnhancedMetafile, Clamp((width * 96 + 1270) / 2540),
          Clamp((height * 96 + 1270) / 2540)};
}

}  // namespace

PictureHeader ProbePicture(std::string_view b) {
  if (b.size() >= 3 && std::uint8_t(b[0]) == 0xFF && std::uint8_t(b[1]) == 0xD8 &&
      std::uint8_t(b[2]) == 0xFF)
    return Jpeg(b);
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return Bitmap(b);
  if (b.size() >= 6 && U16(b, 0) == 0 && U16(b, 2) == 1) return Icon(b);
  if (b.size() >= 4 && U32(b, 0) == 0x9AC6CDD7) return Metafile(b);
  if (b.size() >= 88 && U32(b, 0) == 1 && U32(b, 40) == 0x464D4520) return EnhancedMetafile(b);
  return {};
}

bool Showable(const PictureHeader& header) {
  return header.format != PictureFormat::kUnknown && header.width >= 1 && header.height >= 1 &&
         header.width <= kMaxPictureSide && header.height <= kMaxPictureSide;
}

}  // namespace tovanel::integration
