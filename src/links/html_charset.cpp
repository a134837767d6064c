// The character set of an HTML page: the one it declares, and whether its bytes are UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

#include "links/html_page.h"

namespace tovanel::html {
namespace {

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

// Only the first 1024 bytes are searched, and they are lowercased first, so the name comes back
// lowercase: <meta charset="UTF-8"> gives "utf-8". An empty string means none was found.
std::string DeclaredCharset(std::string_view bytes) {
  std::string head(bytes.substr(0, 1024));
  for (char& c : head) c = LowerAscii(c);
  for (size_t meta = head.find("<meta"); meta != std::string::npos;
       meta = head.find("<meta", meta + 5)) {
    size_t close = head.find('>', meta);
    // A <meta with no '>' extends to the end of the searched head.
    std::string_view tag = std::string_view(head).substr(meta, close == std::string::npos
                                                                    ? std::string::npos
                                                                    : close - meta);
    size_t at = tag.find("charset");
    if (at == std::string_view::npos) continue;
    // Steps past the seven letters of "charset".
    at += 7;
    while (at < tag.size() && (tag[at] == ' ' || tag[at] == '\t' || tag[at] == '\n')) ++at;
    if (at >= tag.size() || tag[at] != '=') continue;
    ++at;
    while (at < tag.size() && (tag[at] == ' ' || tag[at] == '"' || tag[at] == '\'')) ++at;
    size_t end = at;
    while (end < tag.size() && (IsAsciiAlnum(tag[end]) || tag[end] == '-' || tag[end] == '_' ||
                                tag[end] == '.' || tag[end] == ':'))
      ++end;
    if (end > at) return std::string(tag.substr(at, end - at));
  }
  return {};
}

bool IsUtf8(std::string_view bytes) {
  // The smallest code point each sequence length may encode; anything below it is an overlong
  // form, so C0 80 is rejected.
  static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  for (size_t i = 0; i < bytes.size();) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    size_t extra;
    uint32_t code;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c >> 5) == 0x6) {
      extra = 1, code = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
      extra = 2, code = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
      extra = 3, code = c & 0x07;
    } else {
      return false;
    }
    // The lead byte needs all its continuation bytes inside the text; a truncated sequence at the
    // end fails.
    if (bytes.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char d = static_cast<unsigned char>(bytes[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    // Surrogate halves and values above U+10FFFF are rejected even when well formed.
    if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace tovanel::html
