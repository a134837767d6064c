#include <iconv.h>

#include <cerrno>
#include <optional>

#include "testing/iconv_codepage.h"

namespace tovanel::testing {

namespace {
// Converts with iconv; an unconvertible character becomes '?' (one input byte is skipped for
// invalid input, the whole UTF-8 sequence for characters the target cannot hold), matching the
// replacement behaviour of the platform's conversion.
std::string Convert(const std::string& from, const std::string& to, std::string_view in) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == iconv_t(-1)) return std::string(in);
  std::string out;
  char buffer[256];
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  while (left > 0) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, size_t(dst - buffer));
    if (r == size_t(-1) && errno != E2BIG) {
      out.push_back('?');
      size_t skip = 1;
      if (from == "UTF-8") {
        unsigned char c = static_cast<unsigned char>(*src);
        skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (skip > left) skip = left;
      }
      src += skip;
      left -= skip;
    }
  }
  iconv_close(cd);
  return out;
}

// Converts with iconv and gives nullopt at the first character the target cannot hold.
std::optional<std::string> ConvertStrictly(const std::string& from, const std::string& to,
                                           std::string_view in) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == iconv_t(-1)) return std::nullopt;
  std::string out;
  char buffer[256];
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  bool ok = true;
  while (ok && left > 0) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, size_t(dst - buffer));
    if (r == size_t(-1) && errno != E2BIG) ok = false;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}
}  // namespace

std::string IconvCodePage::AnsiToUtf8(std::string_view ansi) const { return Convert(charset_, "UTF-8", ansi); }
std::string IconvCodePage::Utf8ToAnsi(std::string_view utf8) const { return Convert("UTF-8", charset_, utf8); }

std::optional<std::string> IconvCodePage::Utf8ToAnsiExact(std::string_view utf8) const {
  std::optional<std::string> ansi = ConvertStrictly("UTF-8", charset_, utf8);
  if (!ansi) return std::nullopt;
  // glibc converts some characters one way only (CP932 takes "¥" to 0x5C, which reads back as
  // "\"): as on Windows, only bytes that read back as the same text count.
  std::optional<std::string> back = ConvertStrictly(charset_, "UTF-8", *ansi);
  if (!back || *back != utf8) return std::nullopt;
  return ansi;
}

}  // namespace tovanel::testing
