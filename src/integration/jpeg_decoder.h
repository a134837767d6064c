#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// JPEG pictures decoded with libjpeg-turbo, on any platform: the About page's designed picture
// and the user's own JPEG files.
namespace tovanel::integration {

// Opaque pixels, row by row from the top, each 0xFFRRGGBB.
struct DecodedPicture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// Decodes a JPEG file's bytes (baseline or progressive; greyscale, colour or CMYK). With a size
// to fit, the picture is decoded at the smallest of the scales the library offers (1/1, 1/2,
// 1/4, 1/8) that still covers it, so a large photo for a small area stays small in memory.
// nullopt when the bytes are not a JPEG picture the library decodes, the picture is larger than
// kMaxPictureSide (picture_probe.h) on a side, or decoding it would take more than
// kJpegMemoryLimit bytes of the library's own memory. Damaged data that the library can read
// past (a file cut short, say) gives the picture as far as it goes.
inline constexpr long kJpegMemoryLimit = 256L << 20;
std::optional<DecodedPicture> DecodeJpeg(std::string_view bytes, int fit_width = 0,
                                         int fit_height = 0);

}  // namespace tovanel::integration
