#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Real keyboard input for tests under Wine: the keys are sent to the X server with xdotool, so
// they travel the way a user's keys do (X server -> Wine's X11 driver -> wineserver, which turns
// registered combinations into WM_HOTKEY). Wine passes keys on only while one of its windows has
// the X input focus, so the helpers focus a Wine window first.
namespace tovanel::testing {

// Runs `/usr/bin/xdotool <arguments>` and waits up to `timeout_ms` for it to end, pumping this
// thread's messages meanwhile (the focused window's thread must keep reading X events).
// Returns xdotool's exit code, or nullopt when it could not be started or did not end in time.
// Wine starts Unix programs through CreateProcess (via /bin/sh here) but gives no process
// handle that reports their end, so the end is observed through a file the shell writes.
std::optional<int> RunXdotool(std::string_view arguments, DWORD timeout_ms = 10000);

// The X window behind a Wine top-level window (0 when Wine did not create one).
unsigned long XWindowOf(HWND window);

// Gives `focus` the X input focus and presses `keys` (xdotool notation, e.g. "ctrl+q").
// True when xdotool ran and succeeded.
bool PressKeysWithFocusOn(HWND focus, std::string_view keys);

// Pumps this thread's messages until `done()` holds or `timeout_ms` pass; returns done().
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeout_ms);
// Pumps this thread's messages for `duration_ms`.
void PumpMessagesFor(DWORD duration_ms);

}  // namespace tovanel::testing
