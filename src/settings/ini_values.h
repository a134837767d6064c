#pragma once
#include <optional>
#include <string>
#include <string_view>

// The value forms of the settings file, on the text of one value.
namespace tovanel {

// Decimal with an optional leading "-", or hexadecimal after "0x", "0X" or "$" (up to
// 0xFFFFFFFF, taken as the 32-bit two's complement value). Anything else, blanks included, is
// not an integer.
std::optional<int> ParseIniInteger(std::string_view text);
inline int ReadIniInteger(std::string_view text, int fallback) {
  return ParseIniInteger(text).value_or(fallback);
}
// A boolean is stored as an integer: any integer other than 0 is true.
inline bool ReadIniBoolean(std::string_view text, bool fallback) {
  return ReadIniInteger(text, fallback ? 1 : 0) != 0;
}

std::string FormatIniInteger(int value);
inline std::string FormatIniBoolean(bool value) {
  return value ? "1" : "0";
}

}  // namespace tovanel
