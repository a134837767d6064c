/*
 * Converts shortcuts to and from their text form. Both directions name keys through KeyNameOf,
 * which tries the fixed names first and falls back to the keyboard layout. Parsing has no reverse
 * table: it tries every key code and keeps the first whose name equals the text.
 */
#include "settings/shortcut_text.h"

#include "base/text.h"

namespace tovanel {

namespace {

struct NamedKey {
  std::uint8_t code;
  const char* name;
};
constexpr NamedKey kNamedKeys[] = {
    {0x08, "BkSp"}, {0x09, "Tab"},   {0x0D, "Enter"}, {0x1B, "Esc"},  {0x20, "Space"},
    {0x21, "PgUp"}, {0x22, "PgDn"},  {0x23, "End"},   {0x24, "Home"}, {0x25, "Left"},
    {0x26, "Up"},   {0x27, "Right"}, {0x28, "Down"},  {0x2D, "Ins"},  {0x2E, "Del"},
};

// The fixed names; empty for the codes the keyboard layout names.
std::string FixedKeyName(std::uint8_t code) {
  for (const NamedKey& key : kNamedKeys)
    if (key.code == code) return key.name;
  if (code >= '0' && code <= '9') return std::string(1, char(code));
  if (code >= 'A' && code <= 'Z') return std::string(1, char(code));
  // Codes 0x60 to 0x69 reuse the names "0" to "9", so they format the same as the main-row digits.
  if (code >= 0x60 && code <= 0x69) return std::string(1, char('0' + code - 0x60));
  // Code 0x70 gives "F1" and 0x87 gives "F24".
  if (code >= 0x70 && code <= 0x87) return "F" + std::to_string(code - 0x70 + 1);
  return {};
}

}  // namespace

std::string KeyNameOf(std::uint8_t virtual_key, const KeyNamePort& names) {
  std::string fixed = FixedKeyName(virtual_key);
  return fixed.empty() ? names.NameOfKey(virtual_key) : fixed;
}

std::string FormatShortcut(Shortcut shortcut, const KeyNamePort& names) {
  std::string key = KeyNameOf(KeyCodeOf(shortcut), names);
  if (key.empty()) return {};
  std::string text;
  if (shortcut & kShiftFlag) text += "Shift+";
  if (shortcut & kCtrlFlag) text += "Ctrl+";
  if (shortcut & kAltFlag) text += "Alt+";
  return text + key;
}

Shortcut ParseShortcut(std::string_view text, const KeyNamePort& names) {
  struct Prefix {
    std::string_view text;
    Shortcut flag;
  };
  static constexpr Prefix kPrefixes[] = {
      {"Shift+", kShiftFlag}, {"^", kCtrlFlag}, {"Ctrl+", kCtrlFlag}, {"Alt+", kAltFlag}};
  Shortcut flags = 0;
  // The loop repeats until no prefix matches, so "ctrl+Shift+^A" strips three prefixes, sets Ctrl
  // and Shift, and keeps "A".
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
  // A text that is empty, or holds only modifiers, names no shortcut.
  if (text.empty()) return 0;
  // The first match wins, so "5" gives 0x35 rather than 0x65.
  for (int code = 8; code <= 255; ++code) {
    if (EqualsIgnoreAsciiCase(KeyNameOf(std::uint8_t(code), names), text))
      return Shortcut(code | flags);
  }
  return 0;
}

}  // namespace tovanel
