#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/text.h"

namespace tovanel::links {

// An "HTML Format" text as browsers write it: the header with ten-digit offsets, the source
// line when a source is given, then `before` + fragment + `after` as the document.
inline std::string HtmlFormat(std::string_view fragment, std::string_view source = "",
                              std::string_view before = "<html><body><!--StartFragment-->",
                              std::string_view after = "<!--EndFragment--></body></html>") {
  auto header = [&](size_t start_html, size_t end_html, size_t start_fragment,
                    size_t end_fragment) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers,
                  "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\n"
                  "EndFragment:%010zu\r\n",
                  start_html, end_html, start_fragment, end_fragment);
    std::string text = numbers;
    if (!source.empty()) text += "SourceURL:" + std::string(source) + "\r\n";
    return text;
  };
  size_t start_html = header(0, 0, 0, 0).size();
  size_t start_fragment = start_html + before.size();
  size_t end_fragment = start_fragment + fragment.size();
  size_t end_html = end_fragment + after.size();
  return header(start_html, end_html, start_fragment, end_fragment) + std::string(before) +
         std::string(fragment) + std::string(after);
}

// Little-endian 32-bit number, as the blocks of a drag hold them.
inline std::string Uint32(uint32_t value) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[size_t(i)] = char((value >> (8 * i)) & 0xFF);
  return out;
}

inline std::string Utf16Bytes(std::string_view utf8) {
  std::string out;
  for (char16_t c : Utf8ToUtf16(utf8)) {
    out += char(c & 0xFF);
    out += char(c >> 8);
  }
  return out;
}

// A file group descriptor block of `count` files whose first name is `name` (bytes as the
// block holds them), padded to the full name field.
inline std::string Descriptor(uint32_t count, std::string name, bool wide) {
  size_t field = wide ? 520 : 260;
  name.resize(field, '\0');
  return Uint32(count) + std::string(72, '\x7f') + name;
}

// DROPFILES with the list at `offset` (a point of 5, 6; fNC 0), followed by `list`.
inline std::string DropFiles(uint32_t offset, bool wide, std::string list) {
  return Uint32(offset) + Uint32(5) + Uint32(6) + Uint32(0) + Uint32(wide ? 1 : 0) + list;
}

}  // namespace tovanel::links
