#pragma once
#include <string>
#include <string_view>

#include "base/codepage.h"

// The decisions of the notification-area icon that do not need the platform: when a left click
// counts, and how its hint is cut.
namespace tovanel::app {

// A left click on the tray icon is reported once the double-click time has passed after the
// press without a second click, or at the release when the button was held longer than that.
// A double click reports nothing. The window feeds it the shell's mouse messages and the expiry
// of a timer it starts (for the double-click time) whenever Press() asks for one.
class TrayClickTracker {
 public:
  // Left button down. Returns true when the caller must start the double-click timer.
  bool Press();
  // Left button up. Returns true when the click is reported now.
  bool Release();
  // The shell's double-click message: the pending click is dropped.
  void DoubleClick();
  // The double-click time has passed. Returns true when the click is reported now.
  bool TimerElapsed();

 private:
  enum class State { kIdle, kDownWaiting, kUpWaiting, kHeld, kDouble };
  State state_ = State::kIdle;
};

// The tray hint holds at most 127 bytes in the system's ANSI code page; a longer text is cut
// there, at a character boundary (a double-byte character is never split in half).
inline constexpr size_t kTrayHintMaxBytes = 127;
std::string CutTrayHint(std::string_view utf8, const CodePage& code_page);

}  // namespace tovanel::app
