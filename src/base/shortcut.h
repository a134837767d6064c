#pragma once
#include <cstdint>

namespace tovanel {

// A key combination as the program stores and dispatches it: the low byte is the platform's
// virtual-key code, the high bits are modifier flags. 0 means "no shortcut".
using TShortCut = std::uint16_t;

inline constexpr TShortCut kShiftFlag = 0x2000;
inline constexpr TShortCut kCtrlFlag = 0x4000;
inline constexpr TShortCut kAltFlag = 0x8000;
inline constexpr TShortCut kModifierMask = kShiftFlag | kCtrlFlag | kAltFlag;

constexpr std::uint8_t KeyCodeOf(TShortCut s) { return static_cast<std::uint8_t>(s & 0xFF); }

}  // namespace tovanel
