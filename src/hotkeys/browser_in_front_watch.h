#pragma once
#include <functional>

#include "hotkeys/foreground_port.h"
#include "hotkeys/turn_page_hotkeys.h"

namespace tovanel::hotkeys {

// Tells the turn-page hotkeys whether the browser is in front, while the option asks for it:
// listens to the platform's foreground changes only then, and judges each new foreground
// window with `is_browser` (the caller's recognition of the chosen browser kind).
class BrowserInFrontWatch {
 public:
  using Judge = std::function<bool(ForegroundWindow)>;
  BrowserInFrontWatch(ForegroundPort& port, TurnPageHotKeys& hotkeys, Judge is_browser);
  ~BrowserInFrontWatch();
  BrowserInFrontWatch(const BrowserInFrontWatch&) = delete;
  BrowserInFrontWatch& operator=(const BrowserInFrontWatch&) = delete;

  // The option: on starts listening and judges the window in front now; off stops listening
  // and the turn keys are held again whatever is in front. When the platform cannot report
  // changes, the option stays off: keys that never came back would be worse than keys held.
  // Either way the hotkeys' option is left as the watch stands.
  void SetEnabled(bool on);
  bool enabled() const { return enabled_; }
  // The chosen browser kind changed: the window in front is judged again.
  void Rejudge();

 private:
  void OnForeground(ForegroundWindow window);

  ForegroundPort& port_;
  TurnPageHotKeys& hotkeys_;
  Judge is_browser_;
  bool enabled_ = false;
};

}  // namespace tovanel::hotkeys
