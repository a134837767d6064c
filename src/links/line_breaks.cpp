#include "links/line_breaks.h"

#include <algorithm>
#include <iterator>

#include "base/text.h"

namespace tovanel::links {
namespace {

constexpr char32_t kNoBreakSpace = 0x00A0;
constexpr char32_t kNarrowNoBreakSpace = 0x202F;
constexpr char32_t kWordJoiner = 0x2060;
constexpr char32_t kZeroWidthNoBreakSpace = 0xFEFF;

// Han, kana, their punctuation and the full-width forms: each character is a word of its own.
bool IsIdeographic(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) ||  // radicals, ideographic description
         (c >= 0x3000 && c <= 0x303F) ||  // CJK symbols and punctuation
         (c >= 0x3040 && c <= 0x30FF) ||  // hiragana, katakana
         (c >= 0x3100 && c <= 0x31FF) ||  // bopomofo, kana extensions
         (c >= 0x3200 && c <= 0x4DBF) ||  // enclosed, compatibility, extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||  // vertical forms
         (c >= 0xFF01 && c <= 0xFF60) ||  // full-width forms
         (c >= 0xFFE0 && c <= 0xFFE6) ||  // full-width signs
         (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographic planes
}

// Characters that never start a line: closing brackets, stops, commas, small kana, the
// prolonged sound mark. ASCII ones included, so "中文," keeps its comma.
bool IsClosing(char32_t c) {
  static constexpr char32_t kClosing[] = {
      U'!',   U')',   U',',   U'.',   U':',   U';',   U'?',   U']',   U'}',   0x2019, 0x201D,
      0x2026, 0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017,
      0x3019, 0x301B, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087,
      0x308E, 0x309D, 0x309E, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5,
      0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE, 0xFF01, 0xFF05, 0xFF09,
      0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF60, 0xFF61, 0xFF63, 0xFF64};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

// Characters that never end a line: opening brackets and quotes.
bool IsOpening(char32_t c) {
  static constexpr char32_t kOpening[] = {
      U'(',   U'[',   U'{',   0x2018, 0x201C, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014,
      0x3016, 0x3018, 0x301A, 0xFF04, 0xFF08, 0xFF3B, 0xFF5B, 0xFF5F, 0xFF62, 0xFFE1, 0xFFE5};
  return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

bool IsGlue(char32_t c) {
  return c == kNoBreakSpace || c == kNarrowNoBreakSpace || c == kWordJoiner ||
         c == kZeroWidthNoBreakSpace;
}

}  // namespace

bool IsBreakingSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f' || c == 0x3000;
}

bool MayBreakBetween(char32_t before, char32_t after) {
  if (IsBreakingSpace(after)) return false;  // blanks stay at the end of the line they follow
  if (IsGlue(before) || IsGlue(after)) return false;
  if (IsClosing(after) || IsOpening(before)) return false;
  if (IsBreakingSpace(before)) return true;
  // Chinese punctuation counts as ideographic: "，" ends a word, "（" starts one.
  return IsIdeographic(before) || IsIdeographic(after);
}

std::u32string DecodeUtf8(std::string_view utf8) {
  const std::u16string wide = Utf8ToUtf16(utf8);
  std::u32string out;
  out.reserve(wide.size());
  for (size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    }
    out.push_back(c);
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  for (char32_t c : text) {
    if (c >= 0x10000) {
      c -= 0x10000;
      wide.push_back(char16_t(0xD800 + (c >> 10)));
      wide.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    } else {
      wide.push_back(char16_t(c));
    }
  }
  return Utf16ToUtf8(wide);
}

}  // namespace tovanel::links
