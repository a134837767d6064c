#pragma once
#include <windows.h>

#include "hotkeys/foreground_port.h"

namespace tovanel::hotkeys {

// The foreground reports over win-event hooks, out of context: the system queues each event to
// the thread that set the hook, which receives it in its message loop. No DLL is injected into
// other programs and nothing polls. One watch at a time.
//
// Windows raises EVENT_SYSTEM_FOREGROUND when the front changes. Wine 8 never raises it, nor a
// focus event of its own (only its built-in controls, an Edit say, raise EVENT_OBJECT_FOCUS
// when they take the focus), and its RegisterShellHookWindow fails. So under Wine a low-level
// keyboard hook (also run in this thread, also without a DLL) is the third source: every key
// press makes the port look at the front before the key goes on, so a turn key is let go (or
// taken) before the system matches the press against the registered hotkeys. Any of the three
// makes the port look at the foreground window and report it when it is not the one reported
// last.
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
  static LRESULT CALLBACK OnKey(int code, WPARAM wparam, LPARAM lparam);
  static void CALLBACK OnEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                               LONG child, DWORD thread, DWORD time);
  void OnChange();
  HWINEVENTHOOK foreground_hook_ = nullptr;
  HWINEVENTHOOK focus_hook_ = nullptr;
  HHOOK key_hook_ = nullptr;
  HWND reported_ = nullptr;
  std::function<void(ForegroundWindow)> changed_;
};

}  // namespace tovanel::hotkeys
