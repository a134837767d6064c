#pragma once

namespace tovanel::app {

// The first instance's run: the application's hidden window, the tray icon, the tool window
// and its behaviour over the Win32 adapters, and the message loop until the tool window
// closes. Returns the exit code.
int RunFirstInstance();

}  // namespace tovanel::app
