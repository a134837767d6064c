#pragma once
#include "app/window_contract_win.h"
#include "base/unique_handle_win.h"

namespace tovanel::app {

// Creates the named mutex that marks the first instance. Empty when another instance holds it
// already (or it could not be created).
UniqueHandle ClaimFirstInstance();

// A second start: brings the running instance's window forward, shown normally. Silent when
// there is no such window.
void HandOverToRunningInstance();

}  // namespace tovanel::app
