#pragma once
#include <memory>

#include "engine/browser_engine.h"
#include "pageturn/browser_kinds.h"
#include "pageturn/desktop.h"

namespace tovanel::pageturn {

// Finds the browser object behind the page that the topmost window of a browser kind shows now:
// the kind's top-level window, down its window tree to the page's view window
// ("Internet Explorer_Server"), then the engine's browser object for that view. Internet
// Explorer below version 7 is matched through the shell windows list instead. Nothing is cached:
// every call walks the windows as they are. nullptr when any step fails, or for a position
// outside the kind table.
std::unique_ptr<engine::Browser> DiscoverBrowser(Desktop& desktop, engine::Engine& engine,
                                                 int kind_position, int ie_major_version);

// Whether `window`, a top-level window, belongs to the browser kind at `kind_position`: judged
// by the same marks by which that kind's route finds its top-level window (the class, and for
// some kinds the executable, the title or a child's class). False for 0 and for a position
// outside the kind table.
bool IsWindowOfBrowserKind(Desktop& desktop, int kind_position, WindowHandle window);

}  // namespace tovanel::pageturn
