#pragma once
#include <string_view>

namespace tovanel::app {

// Opens a web address (or the local help page's path) for the user: the About page's links and
// the help page's link all come here, so that where pages open is decided in this one place.
// Shows nothing when it fails.
void OpenPage(std::string_view address);

}  // namespace tovanel::app
