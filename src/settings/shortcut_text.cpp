#include "settings/shortcut_text.h"

#include <array>

#include "base/text.h"

namespace tovanel {

namespace {

constexpr std::array<const char*, 9> kNavigationNames = {"Space", "PgUp", "PgDn", "End", "Home",
                                                         "Left",  "Up",   "Right", "Down"};

// The fixed names; empty for the codes the keyboard layout names.
std::string FixedKeyName(std::uint8_t code) {
  switch (code) {
    case 0x08: return "BkSp";
    case 0x09: return "Tab";
    case 0x0D: return "Enter";
    case 0x1B: return "Esc";
    case 0x2D: return "Ins";
    case 0x2E: return "Del";
    default: break;
  }
  if (code >= 0x20 && code <= 0x28) return kNavigationNames[code - 0x20];
  if (code >= '0' && code <= '9') return std::string(1, char(code));
  if (code >= 'A' && code <= 'Z') return std::string(1, char(code));
  if (code >= 0x60 && code <= 0x69) return std::string(1, char('0' + code - 0x60));
  if (code >= 0x70 && code <= 0x87) return "F" + std::to_string(code - 0x70 + 1);
  return {};
}

bool HasFixedName(std::uint8_t code) { return !FixedKeyName(code).empty(); }

}  // namespace

std::string KeyNameOf(std::uint8_t virtual_key, const KeyNamePort& names) {
  if (HasFixedName(virtual_key)) return FixedKeyName(virtual_key);
  return names.NameOfKey(virtual_key);
}

std::string FormatShortcut(TShortCut shortcut, const KeyNamePort& names) {
  std::string key = KeyNameOf(KeyCodeOf(shortcut), names);
  if (key.empty()) return {};
  std::string text;
  if (shortcut & kShiftFlag) text += "Shift+";
  if (shortcut & kCtrlFlag) text += "Ctrl+";
  if (shortcut & kAltFlag) text += "Alt+";
  return text + key;
}

TShortCut ParseShortcut(std::string_view text, const KeyNamePort& names) {
  struct Prefix {
    std::string_view text;
    TShortCut flag;
  };
  static constexpr Prefix kPrefixes[] = {
      {"Shift+", kShiftFlag}, {"^", kCtrlFlag}, {"Ctrl+", kCtrlFlag}, {"Alt+", kAltFlag}};
  TShortCut flags = 0;
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const Prefix& prefix : kPrefixes) {
      if (StartsWithIgnoreAsciiCase(text, prefix.text)) {
        text.remove_prefix(prefix.text.size());
        flags |= prefix.flag;
        stripped = true;
        break;
      }
    }
  }
  if (text.empty()) return 0;
  for (int code = 8; code <= 255; ++code) {
    if (EqualsIgnoreAsciiCase(KeyNameOf(std::uint8_t(code), names), text))
      return TShortCut(code | flags);
  }
  return 0;
}

}  // namespace tovanel
