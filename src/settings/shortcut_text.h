#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/shortcut.h"
#include "settings/key_names.h"

// The text notation of a shortcut as the settings file stores it: modifier prefixes in the fixed
// order "Shift+", "Ctrl+", "Alt+", then the key's name, e.g. "Shift+Ctrl+F5".
namespace tovanel {

// The name of one key without modifiers: a fixed name for the common keys (keypad digits carry
// the main-row digits' names), otherwise the keyboard layout's name through `names`.
std::string KeyNameOf(std::uint8_t virtual_key, const KeyNamePort& names);

// The shortcut as text; empty for a key without a name, modifiers included.
std::string FormatShortcut(Shortcut shortcut, const KeyNamePort& names);

// The shortcut a text names, 0 when it names none. Prefixes are compared without regard to
// case and may come in any order and repeat ("^" stands for "Ctrl+"); the key is the lowest
// code from 8 to 255 whose name matches, so a keypad digit reads back as the main-row digit.
Shortcut ParseShortcut(std::string_view text, const KeyNamePort& names);

}  // namespace tovanel
