#pragma once
#include <string_view>

#include "app/tool_window_ports.h"
#include "base/registry.h"

// Where the link panel's navigations go when the chosen browser has no window: a new window of
// Internet Explorer when it is installed, else of the default browser.
namespace tovanel::app {

// Internet Explorer's registration as an application (its default value is the program's path).
inline constexpr std::string_view kIeAppPathKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE";

// Opens `address` in a new browser window. False when the shell refused.
bool OpenInNewBrowserWindow(std::string_view address, Registry& registry, ShellOpenPort& shell);

}  // namespace tovanel::app
