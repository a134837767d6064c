#pragma once

namespace tovanel {

// The two ways a page turn goes: the next-page label and hotkey, or the previous-page ones.
enum class TurnDirection { kNext = 1, kPrevious = 2 };

}  // namespace tovanel
