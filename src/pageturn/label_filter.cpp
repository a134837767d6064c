#include "pageturn/label_filter.h"

#include <algorithm>

namespace tovanel::pageturn {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

char32_t Fold(char32_t c) {
  return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

// Characters an engine may render differently from the markup (or make up), so that the key
// cannot rely on them.
bool LeftOutOfKey(char32_t c) {
  if (c <= 0x20) return true;
  if (c >= 0x80 && c <= 0x2FFF) return true;    // spaces, cased scripts, letterlike signs, arrows
  if (c == 0x3000 || c == 0xFEFF) return true;  // ideographic space, zero-width no-break space
  if ((c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A)) return true;  // full-width
  static constexpr char32_t kCasedBeyondBmp[][2] = {
      {0x10400, 0x1044F}, {0x104B0, 0x104FF}, {0x10570, 0x105BF}, {0x10C80, 0x10CFF},
      {0x118A0, 0x118FF}, {0x16E40, 0x16E9F}, {0x1E900, 0x1E95F}};
  for (const auto& range : kCasedBeyondBmp)
    if (c >= range[0] && c <= range[1]) return true;
  return false;
}

// The ASCII letters a character's upper or lower case holds, for the few that have any.
std::u32string_view AsciiOfCaseMapping(char32_t c) {
  switch (c) {
    case 0x00DF:
      return U"ss";  // ß -> SS
    case 0x1E9E:
      return U"ss";  // ẞ -> ß -> ss
    case 0x0130:
      return U"i";  // İ -> i̇
    case 0x0131:
      return U"i";  // ı -> I
    case 0x017F:
      return U"s";  // ſ -> S
    case 0x0149:
      return U"n";  // ŉ -> ʼN
    case 0x01F0:
      return U"j";  // ǰ -> J̌
    case 0x1E96:
      return U"h";
    case 0x1E97:
      return U"t";
    case 0x1E98:
      return U"w";
    case 0x1E99:
      return U"y";
    case 0x1E9A:
      return U"a";
    case 0x212A:
      return U"k";  // Kelvin sign -> k
    case 0xFB00:
      return U"ff";
    case 0xFB01:
      return U"fi";
    case 0xFB02:
      return U"fl";
    case 0xFB03:
      return U"ffi";
    case 0xFB04:
      return U"ffl";
    case 0xFB05:
      return U"st";
    case 0xFB06:
      return U"st";
    default:
      return {};
  }
}

}  // namespace

char32_t NextChar(std::string_view text, size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  char32_t c = lead;
  if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0x80) {
    ++at;
    return kReplacement;
  }
  if (length == 1) {
    ++at;
    return c;
  }
  if (at + length > text.size()) {
    ++at;
    return kReplacement;
  }
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += length;
  return c;
}

std::u32string FilterKey(std::string_view label) {
  std::u32string key;
  for (size_t at = 0; at < label.size();) {
    char32_t c = NextChar(label, at);
    if (!LeftOutOfKey(c)) key += Fold(c);
  }
  return key;
}

void AppendMarkupChar(char32_t c, std::u32string& out) {
  if (c <= 0x20) return;
  out += AsciiOfCaseMapping(c);
  out += Fold(c);
}

KeyFinder::KeyFinder(const std::u32string& text, std::u32string key) : key_(std::move(key)) {
  positions_.resize(key_.size());
  for (size_t k = 0; k < key_.size(); ++k) {
    // A character that occurs twice in the key shares the first one's list.
    size_t first = key_.find(key_[k]);
    if (first < k) continue;
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == key_[k]) positions_[k].push_back(i);
  }
}

bool KeyFinder::Within(size_t begin, size_t end) const {
  size_t at = begin;
  for (size_t k = 0; k < key_.size(); ++k) {
    const std::vector<size_t>& list = positions_[key_.find(key_[k])];
    auto found = std::lower_bound(list.begin(), list.end(), at);
    if (found == list.end() || *found >= end) return false;
    at = *found + 1;
  }
  return true;
}

}  // namespace tovanel::pageturn
