#pragma once
#include <cstdint>
#include <functional>
#include <string>

// JPEG files made on the spot by libjpeg's encoder, for the tests of the picture decoder.
namespace tovanel::testing {

struct JpegSample {
  int width = 16, height = 16;
  enum class Colours { kRgb, kGrey, kCmyk, kInvertedCmyk } colours = Colours::kRgb;
  bool progressive = false;
  int quality = 95;
  // The colour of each pixel, 0xRRGGBB (grey pictures take the green part).
  std::function<std::uint32_t(int x, int y)> colour = [](int, int) { return 0x3366CCu; };
};

// The bytes of a JPEG file of the sample.
std::string EncodeJpeg(const JpegSample& sample);

}  // namespace tovanel::testing
