/*
 * Turns the text of one settings value into an int: ParseIniInteger picks hexadecimal by its
 * prefix and decimal otherwise. Each parser rejects the whole text on any stray character or on
 * overflow, instead of stopping at the first bad character.
 */
#include "settings/ini_values.h"

#include <cstdint>

namespace tovanel {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + std::uint64_t(d);
    // This is checked after every digit, so the 64-bit sum stays small; a value such as
    // 0x100000000 fails as soon as the digit that pushes it past 0xFFFFFFFF is added.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  // The 32-bit pattern is read as signed: "0xFFFFFFFF" gives -1 and "$80000000" gives -2147483648.
  return int(std::int32_t(std::uint32_t(value)));
}

std::optional<int> ParseDecimal(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // The negative limit is one larger, so "-2147483648" parses while "2147483648" fails; a lone "-"
  // is rejected above as empty.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return int(negative ? -value : value);
}

}  // namespace

std::optional<int> ParseIniInteger(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) return ParseHex(text.substr(2));
  if (text.starts_with("$")) return ParseHex(text.substr(1));
  return ParseDecimal(text);
}

std::string FormatIniInteger(int value) {
  return std::to_string(value);
}

}  // namespace tovanel
