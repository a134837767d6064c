// libFuzzer target for the About page's picture reading: the format probe and the JPEG decoder
// take any file the user points the picture dialog at.
//
// Its seed corpus (corpus/picture) holds the designed picture and small pictures of the other
// formats.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "integration/jpeg_decoder.h"
#include "integration/picture_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const tovanel::integration::PictureHeader header = tovanel::integration::ProbePicture(bytes);
  (void)tovanel::integration::Showable(header);
  // The size the About page asks for, and the full size (the designed picture's way).
  (void)tovanel::integration::DecodeJpeg(bytes, 167, 80);
  if (size < 4096) (void)tovanel::integration::DecodeJpeg(bytes);
  return 0;
}
