/*
 * Reads character references in two ways. AppendReferenceReadings, used on text, appends every
 * character a reference could render as under differing engines, so no engine's reading is missed.
 * DecodeAttributeValue produces the one decoded value the page reader gives an attribute. Both
 * share ReadNumber for numeric references and the html::NamedCharacter table; only the text
 * reading also knows "apos".
 */
#include "pageturn/markup_references.h"

#include <algorithm>
#include <optional>

#include "links/html_entities.h"
#include "pageturn/label_filter.h"

namespace tovanel::pageturn {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c);
}
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Names that IE 9 and later decode although HTML 4 has no entry for them.
std::optional<std::string> ExtraNamedCharacter(std::string_view name) {
  if (name == "apos") return std::string("'");
  return std::nullopt;
}

std::optional<std::string> KnownName(std::string_view name) {
  if (auto c = html::NamedCharacter(name)) return c;
  return ExtraNamedCharacter(name);
}

// The digits of a numeric reference from `k` (just past "&#"): its value, and `k` moved past
// them; nullopt when there are none. Values beyond Unicode stay beyond it.
std::optional<char32_t> ReadNumber(std::string_view text, size_t& k) {
  const bool hex = k < text.size() && (text[k] == 'x' || text[k] == 'X');
  if (hex) ++k;
  const size_t start = k;
  char32_t value = 0;
  for (; k < text.size(); ++k) {
    const char c = text[k];
    const int digit = IsDigit(c)                                  ? c - '0'
                      : hex && Lower(c) >= 'a' && Lower(c) <= 'f' ? Lower(c) - 'a' + 10
                                                                  : -1;
    if (digit < 0) break;
    // Once the value passes 0x10FFFF it stops growing, so long digit runs cannot overflow:
    // "&#99999999" freezes at 9999999, which the range check in DecodeAttributeValue then rejects.
    value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + char32_t(digit);
  }
  // "&#;" and "&#x;" have no digits, so the reference yields nothing here.
  if (k == start) return std::nullopt;
  return value;
}

// The caller in this file passes only values from 1 to 0x10FFFF outside the surrogates.
std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

bool AppendReferenceReadings(std::string_view text, size_t at, std::u32string& out) {
  size_t k = at + 1;
  if (k < text.size() && text[k] == '#') {
    ++k;
    // Windows-1252 readings of 0x80 to 0x9F, and U+FFFD for the invalid values, are all
    // characters that the filter's key leaves out: the value as it is covers the rest.
    if (std::optional<char32_t> value = ReadNumber(text, k)) AppendMarkupChar(*value, out);
    // A numeric reference never reports unseen text, and "&#" with no digits appends nothing.
    return false;
  }
  size_t end = k;
  while (end < text.size() && IsAlnum(text[end])) ++end;
  const std::string_view name = text.substr(k, end - k);
  if (name.empty()) return false;
  bool whole_known = false;
  for (size_t length = 1; length <= std::min<size_t>(name.size(), 8); ++length) {
    const std::string_view prefix = name.substr(0, length);
    std::string lower;
    for (char c : prefix) lower += Lower(c);
    for (const std::string& candidate : {std::string(prefix), lower}) {
      if (std::optional<std::string> c = KnownName(candidate)) {
        size_t first = 0;
        AppendMarkupChar(NextChar(*c, first), out);
        // A terminated name longer than 8 characters is never whole-known, so it is always
        // reported as unseen text.
        if (length == name.size()) whole_known = true;
      }
    }
  }
  const bool terminated = end < text.size() && text[end] == ';';
  // "&amp;" gives false, "&foo;" true, and "&foo" false because only names ending in ";" can be
  // ones an engine knows.
  return terminated && !whole_known;
}

std::string DecodeAttributeValue(std::string_view value) {
  std::string out;
  for (size_t at = 0; at < value.size();) {
    if (value[at] != '&') {
      out += value[at++];
      continue;
    }
    size_t k = at + 1;
    if (k < value.size() && value[k] == '#') {
      ++k;
      std::optional<char32_t> number = ReadNumber(value, k);
      // Zero, values beyond Unicode and surrogates leave the "&" literal; the characters after it
      // are copied as plain text in the following rounds, so "&#0;" stays "&#0;".
      if (number && *number > 0 && *number <= 0x10FFFF &&
          !(*number >= 0xD800 && *number <= 0xDFFF)) {
        // The ";" is optional for numbers: "&#65x" decodes to "Ax".
        if (k < value.size() && value[k] == ';') ++k;
        out += Utf8Of(*number);
        at = k;
        continue;
      }
      out += value[at++];
      continue;
    }
    size_t end = k;
    while (end < value.size() && IsAlnum(value[end])) ++end;
    // Named references need a ";" and a non-empty name: "&amp" stays as written and "&amp;"
    // becomes "&". Since "apos" is looked up only in the table, "&apos;" stays as written unless
    // the table has it.
    if (end < value.size() && value[end] == ';' && end > k) {
      if (std::optional<std::string> c = html::NamedCharacter(value.substr(k, end - k))) {
        out += *c;
        at = end + 1;
        continue;
      }
    }
    out += value[at++];
  }
  return out;
}

}  // namespace tovanel::pageturn
