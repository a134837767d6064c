#pragma once
#include <functional>

#include "hotkeys/foreground_port.h"

namespace tovanel::testing {

// The foreground window as a test moves it: Bring reports the change to the listener, as the
// platform's foreground event would.
class FakeForeground final : public hotkeys::ForegroundPort {
 public:
  bool Start(std::function<void(hotkeys::ForegroundWindow)> changed) override {
    if (refuse_start) return false;
    changed_ = std::move(changed);
    ++starts;
    return true;
  }
  void Stop() override {
    changed_ = nullptr;
    ++stops;
  }
  hotkeys::ForegroundWindow Current() override { return current; }

  void Bring(hotkeys::ForegroundWindow window) {
    current = window;
    if (changed_) changed_(window);
  }
  bool listening() const { return static_cast<bool>(changed_); }

  hotkeys::ForegroundWindow current = 0;
  bool refuse_start = false;
  int starts = 0, stops = 0;

 private:
  std::function<void(hotkeys::ForegroundWindow)> changed_;
};

}  // namespace tovanel::testing
