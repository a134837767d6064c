#include "integration/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

#include "integration/picture_probe.h"

namespace tovanel::integration {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to
// Decode. Everything Decode touches after setjmp lives in the caller's frame (the Session), so
// the jump leaves nothing indeterminate, and no C++ object is skipped on the way (only the
// library's C frames lie between).
struct Session {
  jpeg_decompress_struct info{};
  struct {
    jpeg_error_mgr base;
    std::jmp_buf jump;
  } error{};
  bool created = false;
  std::vector<JSAMPLE> row;
  ~Session() {
    if (created) jpeg_destroy_decompress(&info);
  }
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
  auto* error = reinterpret_cast<decltype(Session::error)*>(info->err);
  std::longjmp(error->jump, 1);
}

// Warnings (damaged data the library reads past) are not printed anywhere.
void Silent(j_common_ptr, int) {}

// The colours of a CMYK pixel. Adobe's programs store CMYK inverted, and say so in a marker.
std::uint32_t FromCmyk(const JSAMPLE* p, bool inverted) {
  unsigned c = p[0], m = p[1], y = p[2], k = p[3];
  if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
  const unsigned r = c * k / 255, g = m * k / 255, b = y * k / 255;
  return 0xFF000000u | r << 16 | g << 8 | b;
}

bool Decode(Session& s, std::string_view bytes, int fit_width, int fit_height,
            DecodedPicture& out) {
  s.info.err = jpeg_std_error(&s.error.base);
  s.error.base.error_exit = ErrorExit;
  s.error.base.emit_message = Silent;
  if (setjmp(s.error.jump)) return false;
  jpeg_create_decompress(&s.info);
  s.created = true;
  s.info.mem->max_memory_to_use = kJpegMemoryLimit;
  jpeg_mem_src(&s.info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&s.info, TRUE) != JPEG_HEADER_OK) return false;
  if (s.info.image_width > unsigned(kMaxPictureSide) ||
      s.info.image_height > unsigned(kMaxPictureSide))
    return false;
  const bool cmyk = s.info.jpeg_color_space == JCS_CMYK || s.info.jpeg_color_space == JCS_YCCK;
  s.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  if (fit_width > 0 && fit_height > 0) {
    for (unsigned denominator : {8u, 4u, 2u}) {
      if ((s.info.image_width + denominator - 1) / denominator >= unsigned(fit_width) &&
          (s.info.image_height + denominator - 1) / denominator >= unsigned(fit_height)) {
        s.info.scale_num = 1;
        s.info.scale_denom = denominator;
        break;
      }
    }
  }
  jpeg_start_decompress(&s.info);
  const unsigned width = s.info.output_width, height = s.info.output_height;
  const int components = s.info.output_components;
  if ((cmyk && components != 4) || (!cmyk && components != 3)) return false;
  out.width = int(width);
  out.height = int(height);
  out.pixels.assign(size_t(width) * height, 0);
  s.row.assign(size_t(width) * unsigned(components), 0);
  const bool inverted = s.info.saw_Adobe_marker;
  while (s.info.output_scanline < height) {
    JSAMPROW rows[1] = {s.row.data()};
    const unsigned y = s.info.output_scanline;
    if (jpeg_read_scanlines(&s.info, rows, 1) != 1) return false;
    std::uint32_t* target = out.pixels.data() + size_t(y) * width;
    const JSAMPLE* p = s.row.data();
    for (unsigned x = 0; x < width; ++x, p += components)
      target[x] = cmyk ? FromCmyk(p, inverted)
                       : 0xFF000000u | unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
  }
  jpeg_finish_decompress(&s.info);
  return true;
}

}  // namespace

std::optional<DecodedPicture> DecodeJpeg(std::string_view bytes, int fit_width, int fit_height) {
  Session session;
  DecodedPicture picture;
  if (!Decode(session, bytes, fit_width, fit_height, picture)) return std::nullopt;
  return picture;
}

}  // namespace tovanel::integration
