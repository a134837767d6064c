#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/codepage.h"

// Shared by the fuzz targets: the entry point libFuzzer calls, a check that stops the run
// with a crash report when a promise of the code under test is broken, and a code page.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

#define FUZZ_CHECK(condition)       \
  do {                              \
    if (!(condition)) std::abort(); \
  } while (0)

namespace tovanel::fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Latin-1 as the ANSI code page: every byte is one character, so the targets need no iconv
// and no Windows, and the conversion itself never fails.
class Latin1CodePage final : public CodePage {
 public:
  std::string AnsiToUtf8(std::string_view ansi) const override {
    std::string out;
    for (unsigned char c : ansi) {
      if (c < 0x80) {
        out += char(c);
      } else {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
      }
    }
    return out;
  }
  std::string Utf8ToAnsi(std::string_view utf8) const override { return std::string(utf8); }
  // The decoders only read; nothing here is ever written back.
  std::optional<std::string> Utf8ToAnsiExact(std::string_view) const override {
    return std::nullopt;
  }
};

}  // namespace tovanel::fuzz
