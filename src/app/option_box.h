#pragma once
#include <functional>

#include "app/controls.h"

namespace tovanel::app {

// Joins a check box to an option that lives outside the program (a registry key): the box
// shows `shown_ticked` without its handler running, since the program setting it is no user's
// action; each click then asks `click` with the state the user asked for, and the box shows
// the state `click` answers (the option as it is afterwards, whatever the user asked), again
// set quietly.
void ConnectOptionBox(ui::CheckBox& box, bool shown_ticked, std::function<bool(bool)> click);

}  // namespace tovanel::app
