/*
 * Sends an address to the panel as a new-window navigation request.
 */
#include "app/open_page_win.h"

namespace tovanel::app {

void OpenPage(LinkPanel& panel, std::string_view address) {
  panel.OpenAddress(address, "_blank");
}

}  // namespace tovanel::app
