// Character references and character sets of HTML pages.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "links/html_page.h"

namespace tovanel::html {
namespace {

// The names of U+00A0 to U+00FF, in order (HTML 4's Latin-1 set). These, and amp, lt, gt and
// quot, are also understood without the closing ";", as old pages write them.
constexpr std::array<std::string_view, 96> kLatin1Names = {
    "nbsp",   "iexcl", "cent",   "pound",  "curren", "yen",    "brvbar", "sect",
    "uml",    "copy",  "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",
    "deg",    "plusmn", "sup2",  "sup3",   "acute",  "micro",  "para",   "middot",
    "cedil",  "sup1",  "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",
    "Agrave", "Aacute", "Acirc", "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc", "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml",   "Yacute", "THORN",  "szlig",
    "agrave", "aacute", "acirc", "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc", "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc", "uuml",   "yacute", "thorn",  "yuml"};

struct Named {
  std::string_view name;
  char32_t code;
};

// Further names that pages of Chinese and English sites commonly use.
constexpr Named kOtherNames[] = {
    {"quot", 0x22},    {"amp", 0x26},     {"lt", 0x3C},      {"gt", 0x3E},
    {"apos", 0x27},    {"OElig", 0x152},  {"oelig", 0x153},  {"Scaron", 0x160},
    {"scaron", 0x161}, {"Yuml", 0x178},   {"fnof", 0x192},   {"circ", 0x2C6},
    {"tilde", 0x2DC},  {"ensp", 0x2002},  {"emsp", 0x2003},  {"thinsp", 0x2009},
    {"zwnj", 0x200C},  {"zwj", 0x200D},   {"lrm", 0x200E},   {"rlm", 0x200F},
    {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"sbquo", 0x201A}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E},
    {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022}, {"hellip", 0x2026},
    {"permil", 0x2030}, {"prime", 0x2032}, {"Prime", 0x2033}, {"lsaquo", 0x2039},
    {"rsaquo", 0x203A}, {"oline", 0x203E}, {"euro", 0x20AC}, {"trade", 0x2122},
    {"larr", 0x2190},  {"uarr", 0x2191},  {"rarr", 0x2192},  {"darr", 0x2193},
    {"harr", 0x2194},  {"lArr", 0x21D0},  {"uArr", 0x21D1},  {"rArr", 0x21D2},
    {"dArr", 0x21D3},  {"hArr", 0x21D4},  {"minus", 0x2212}, {"infin", 0x221E},
    {"ne", 0x2260},    {"le", 0x2264},    {"ge", 0x2265},    {"loz", 0x25CA},
    {"spades", 0x2660}, {"clubs", 0x2663}, {"hearts", 0x2665}, {"diams", 0x2666},
};

// windows-1252 meanings of the numeric references 128 to 159 (0 where it has none).
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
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
}

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char32_t NumericCharacter(uint32_t value) {
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
  if (value >= 0x80 && value <= 0x9F && kWindows1252High[value - 0x80] != 0)
    return kWindows1252High[value - 0x80];
  return value;
}

// Looks up a name; `legacy` tells whether it may stand without ";".
bool LookUpName(std::string_view name, char32_t& code, bool& legacy) {
  for (size_t i = 0; i < kLatin1Names.size(); ++i) {
    if (kLatin1Names[i] == name) {
      code = char32_t(0xA0 + i);
      legacy = true;
      return true;
    }
  }
  for (const Named& n : kOtherNames) {
    if (n.name == name) {
      code = n.code;
      legacy = name == "quot" || name == "amp" || name == "lt" || name == "gt";
      return true;
    }
  }
  return false;
}

// Decodes the reference that starts at text[i] == '&'. On success appends the character, sets
// `i` past the reference and returns true.
bool DecodeOne(std::string_view text, size_t& i, bool attribute, std::string& out) {
  size_t p = i + 1;
  if (p < text.size() && text[p] == '#') {
    ++p;
    bool hex = p < text.size() && (text[p] == 'x' || text[p] == 'X');
    if (hex) ++p;
    size_t digits_start = p;
    uint32_t value = 0;
    while (p < text.size()) {
      char c = text[p];
      int digit = (c >= '0' && c <= '9') ? c - '0'
                  : hex && (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : hex && (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                  : -1;
      if (digit < 0) break;
      if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + uint32_t(digit);
      ++p;
    }
    if (p == digits_start) return false;
    if (p < text.size() && text[p] == ';') ++p;
    AppendUtf8(out, NumericCharacter(value));
    i = p;
    return true;
  }
  size_t name_end = p;
  while (name_end < text.size() && IsAsciiAlnum(text[name_end])) ++name_end;
  if (name_end == p) return false;
  // With ";" the whole name must be known; without it, the longest known legacy prefix counts
  // ("&notit" is "¬it" in text, as in browsers).
  char32_t code = 0;
  bool legacy = false;
  if (name_end < text.size() && text[name_end] == ';' &&
      LookUpName(text.substr(p, name_end - p), code, legacy)) {
    AppendUtf8(out, code);
    i = name_end + 1;
    return true;
  }
  for (size_t end = name_end; end > p; --end) {
    if (!LookUpName(text.substr(p, end - p), code, legacy) || !legacy) continue;
    if (attribute && end < text.size() && (IsAsciiAlnum(text[end]) || text[end] == '='))
      return false;
    AppendUtf8(out, code);
    i = end;
    return true;
  }
  return false;
}

std::string Decode(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '&' && DecodeOne(text, i, attribute, out)) continue;
    out += text[i++];
  }
  return out;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

std::string DecodeEntities(std::string_view text) { return Decode(text, false); }

std::string DecodeAttributeEntities(std::string_view text) { return Decode(text, true); }

std::string DeclaredCharset(std::string_view bytes) {
  std::string head(bytes.substr(0, 1024));
  for (char& c : head) c = LowerAscii(c);
  for (size_t meta = head.find("<meta"); meta != std::string::npos;
       meta = head.find("<meta", meta + 5)) {
    size_t close = head.find('>', meta);
    std::string_view tag = std::string_view(head).substr(meta, close == std::string::npos
                                                                    ? std::string::npos
                                                                    : close - meta);
    size_t at = tag.find("charset");
    if (at == std::string_view::npos) continue;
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
    if (bytes.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char d = static_cast<unsigned char>(bytes[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace tovanel::html
