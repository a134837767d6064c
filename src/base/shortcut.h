#pragma once
#include <cstdint>

namespace tovanel {

// A key combination as the program stores and dispatches it: the low byte is the platform's
// virtual-key code, the high bits are modifier flags. 0 means "no shortcut".
using Shortcut = std::uint16_t;

inline constexpr Shortcut kShiftFlag = 0x2000;
inline constexpr Shortcut kCtrlFlag = 0x4000;
inline constexpr Shortcut kAltFlag = 0x8000;
inline constexpr Shortcut kModifierMask = kShiftFlag | kCtrlFlag | kAltFlag;

constexpr std::uint8_t KeyCodeOf(Shortcut s) { return static_cast<std::uint8_t>(s & 0xFF); }

}  // namespace tovanel
