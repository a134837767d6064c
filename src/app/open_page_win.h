#pragma once
#include <string_view>

#include "app/link_panel_win.h"

namespace tovanel::app {

// Opens a web address (or the local help page's path) for the user: the About page's links and
// the help page's link all come here. It asks the link panel to open the address in a new window
// ("_blank"), so the panel's one navigation rule decides where it goes: a new window of the
// chosen browser when that browser has a window, otherwise a new browser window.
void OpenPage(LinkPanel& panel, std::string_view address);

}  // namespace tovanel::app
