#pragma once
#include <cstdint>
#include <functional>

namespace tovanel::hotkeys {

// A top-level window as the platform names it; 0 for none.
using ForegroundWindow = std::uintptr_t;

// Port: the platform's reports of the foreground window, as they happen (no polling).
class ForegroundPort {
 public:
  virtual ~ForegroundPort() = default;
  // From now on every change of the foreground window calls `changed` with the new one, on the
  // thread that called Start, until Stop. False when the platform cannot report changes.
  virtual bool Start(std::function<void(ForegroundWindow)> changed) = 0;
  virtual void Stop() = 0;
  // The foreground window now.
  virtual ForegroundWindow Current() = 0;
};

}  // namespace tovanel::hotkeys
