#include "hotkeys/foreground_port_win.h"

namespace tovanel::hotkeys {

namespace {
// The hook's callback has no context argument: the one live port is found here.
WinForegroundPort* g_listening = nullptr;
}  // namespace

WinForegroundPort::~WinForegroundPort() {
  Stop();
}

bool WinForegroundPort::Start(std::function<void(ForegroundWindow)> changed) {
  Stop();
  if (g_listening) return false;  // another port listens
  hook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                          &WinForegroundPort::OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook_) return false;
  changed_ = std::move(changed);
  g_listening = this;
  return true;
}

void WinForegroundPort::Stop() {
  if (!hook_) return;
  UnhookWinEvent(hook_);
  hook_ = nullptr;
  changed_ = nullptr;
  if (g_listening == this) g_listening = nullptr;
}

ForegroundWindow WinForegroundPort::Current() {
  return reinterpret_cast<ForegroundWindow>(GetForegroundWindow());
}

void CALLBACK WinForegroundPort::OnEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                                         LONG /*child*/, DWORD /*thread*/, DWORD /*time*/) {
  WinForegroundPort* self = g_listening;
  if (!self || hook != self->hook_ || event != EVENT_SYSTEM_FOREGROUND || object != OBJID_WINDOW)
    return;
  // No exception may leave into the system's code; a failed report leaves the keys as they
  // were until the next change.
  try {
    if (self->changed_) self->changed_(reinterpret_cast<ForegroundWindow>(window));
  } catch (...) {
  }
}

}  // namespace tovanel::hotkeys
