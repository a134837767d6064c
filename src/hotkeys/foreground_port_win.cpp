#include "hotkeys/foreground_port_win.h"

namespace tovanel::hotkeys {

namespace {
// The hooks' callback has no context argument: the one live port is found here.
WinForegroundPort* g_listening = nullptr;

// Wine's ntdll exports its version; Windows' does not.
bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
}  // namespace

WinForegroundPort::~WinForegroundPort() {
  Stop();
}

bool WinForegroundPort::Start(std::function<void(ForegroundWindow)> changed) {
  Stop();
  if (g_listening) return false;  // another port listens
  foreground_hook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                     &WinForegroundPort::OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  focus_hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
                                &WinForegroundPort::OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  // Only where the foreground event never comes: on Windows a keyboard hook would put every
  // key pressed anywhere through this thread for nothing.
  if (RunningUnderWine())
    key_hook_ =
        SetWindowsHookExW(WH_KEYBOARD_LL, &WinForegroundPort::OnKey, GetModuleHandleW(nullptr), 0);
  if (!foreground_hook_ && !focus_hook_ && !key_hook_) return false;
  changed_ = std::move(changed);
  reported_ = GetForegroundWindow();
  g_listening = this;
  return true;
}

void WinForegroundPort::Stop() {
  for (HWINEVENTHOOK* hook : {&foreground_hook_, &focus_hook_}) {
    if (*hook) UnhookWinEvent(*hook);
    *hook = nullptr;
  }
  if (key_hook_) UnhookWindowsHookEx(key_hook_);
  key_hook_ = nullptr;
  changed_ = nullptr;
  if (g_listening == this) g_listening = nullptr;
}

ForegroundWindow WinForegroundPort::Current() {
  return reinterpret_cast<ForegroundWindow>(GetForegroundWindow());
}

void WinForegroundPort::OnChange() {
  HWND front = GetForegroundWindow();
  if (front == reported_) return;  // the focus moved within the same window
  reported_ = front;
  if (changed_) changed_(reinterpret_cast<ForegroundWindow>(front));
}

LRESULT CALLBACK WinForegroundPort::OnKey(int code, WPARAM wparam, LPARAM lparam) {
  WinForegroundPort* self = g_listening;
  if (self && code == HC_ACTION && (wparam == WM_KEYDOWN || wparam == WM_SYSKEYDOWN)) {
    try {
      self->OnChange();
    } catch (...) {
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

void CALLBACK WinForegroundPort::OnEvent(HWINEVENTHOOK hook, DWORD /*event*/, HWND /*window*/,
                                         LONG /*object*/, LONG /*child*/, DWORD /*thread*/,
                                         DWORD /*time*/) {
  WinForegroundPort* self = g_listening;
  if (!self || (hook != self->foreground_hook_ && hook != self->focus_hook_)) return;
  // No exception may leave into the system's code; a failed report leaves the keys as they
  // were until the next change.
  try {
    self->OnChange();
  } catch (...) {
  }
}

}  // namespace tovanel::hotkeys
