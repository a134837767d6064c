#pragma once
#include <windows.h>

#include "hotkeys/foreground_port.h"

namespace tovanel::hotkeys {

// The foreground reports over a win-event hook on EVENT_SYSTEM_FOREGROUND, out of context: the
// system queues each event to the thread that set the hook, which receives it in its message
// loop. No DLL is injected into other programs and nothing polls. One watch at a time.
class WinForegroundPort final : public ForegroundPort {
 public:
  WinForegroundPort() = default;
  ~WinForegroundPort() override;
  WinForegroundPort(const WinForegroundPort&) = delete;
  WinForegroundPort& operator=(const WinForegroundPort&) = delete;

  bool Start(std::function<void(ForegroundWindow)> changed) override;
  void Stop() override;
  ForegroundWindow Current() override;

 private:
  static void CALLBACK OnEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                               LONG child, DWORD thread, DWORD time);
  HWINEVENTHOOK hook_ = nullptr;
  std::function<void(ForegroundWindow)> changed_;
};

}  // namespace tovanel::hotkeys
