#include "testing/jpeg_samples.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace tovanel::testing {

std::string EncodeJpeg(const JpegSample& sample) {
  using Colours = JpegSample::Colours;
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);  // a sample that cannot be made ends the test program
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(sample.width);
  info.image_height = JDIMENSION(sample.height);
  const bool cmyk = sample.colours == Colours::kCmyk || sample.colours == Colours::kInvertedCmyk;
  info.input_components = sample.colours == Colours::kGrey ? 1 : cmyk ? 4 : 3;
  info.in_color_space = sample.colours == Colours::kGrey ? JCS_GRAYSCALE
                        : cmyk                           ? JCS_CMYK
                                                         : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, sample.quality, TRUE);
  // libjpeg marks every CMYK file it writes as Adobe's (inverted); the plain form is the same
  // data without that marker, which the encoder writes only for CMYK.
  if (cmyk) info.write_Adobe_marker = sample.colours == Colours::kInvertedCmyk;
  if (sample.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(size_t(sample.width) * size_t(info.input_components));
  while (info.next_scanline < info.image_height) {
    const int y = int(info.next_scanline);
    for (int x = 0; x < sample.width; ++x) {
      const std::uint32_t c = sample.colour(x, y);
      const unsigned r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
      unsigned char* p = &row[size_t(x) * size_t(info.input_components)];
      if (sample.colours == Colours::kGrey) {
        p[0] = (unsigned char)g;
      } else if (cmyk) {
        // Black carries none of the colour: C, M, Y are the complements, K is 0 (none).
        unsigned cyan = 255 - r, magenta = 255 - g, yellow = 255 - b, black = 0;
        if (sample.colours == Colours::kInvertedCmyk)
          cyan = 255 - cyan, magenta = 255 - magenta, yellow = 255 - yellow, black = 255 - black;
        p[0] = (unsigned char)cyan, p[1] = (unsigned char)magenta, p[2] = (unsigned char)yellow;
        p[3] = (unsigned char)black;
      } else {
        p[0] = (unsigned char)r, p[1] = (unsigned char)g, p[2] = (unsigned char)b;
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

}  // namespace tovanel::testing
