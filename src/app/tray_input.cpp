/*
 * Decides, from the tray icon's left-button messages and a timer, when one click is reported, and
 * cuts the icon's hint to its ANSI byte limit. A single state field carries each press through
 * Release, TimerElapsed or DoubleClick back to idle.
 */
#include "app/tray_input.h"

namespace tovanel::app {

bool TrayClickTracker::Press() {
  switch (state_) {
    case State::kIdle:
      state_ = State::kDownWaiting;
      return true;
    case State::kUpWaiting:  // a second press in time is a double click, even unannounced
      state_ = State::kDouble;
      return false;
    default:
      return false;
  }
}

bool TrayClickTracker::Release() {
  switch (state_) {
    case State::kDownWaiting:
      state_ = State::kUpWaiting;
      return false;
    case State::kHeld:
      state_ = State::kIdle;
      return true;
    case State::kDouble:
      state_ = State::kIdle;
      return false;
    default:
      return false;
  }
}

void TrayClickTracker::DoubleClick() { state_ = State::kDouble; }

bool TrayClickTracker::TimerElapsed() {
  switch (state_) {
    case State::kUpWaiting:
      state_ = State::kIdle;
      return true;
    case State::kDownWaiting:
      state_ = State::kHeld;
      return false;
    default:
      return false;
  }
}

std::string CutTrayHint(std::string_view utf8, const CodePage& code_page) {
  std::string out;
  size_t ansi_bytes = 0;
  for (size_t i = 0; i < utf8.size();) {
    size_t len = 1;
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence length: 0xF0 and above 4, 0xE0 3, 0xC0 2, anything else 1.
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    std::string_view ch = utf8.substr(i, len);
    size_t width = code_page.Utf8ToAnsi(ch).size();
    // For example, with 126 bytes taken, a two-byte character would make 128, so the text ends
    // before it.
    if (ansi_bytes + width > kTrayHintMaxBytes) break;
    ansi_bytes += width;
    out += ch;
    i += ch.size();
  }
  return out;
}

}  // namespace tovanel::app
