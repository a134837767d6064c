#pragma once
#include <memory>

#include "engine/browser_engine.h"

namespace tovanel::testing {

// A browser object whose documents do not give out their markup, so that the link search
// scans every link as it did before it read markup: the reference the fast search is compared
// with. Everything else is passed through to `browser`, which must outlive the result.
std::unique_ptr<engine::Browser> WithoutMarkup(engine::Browser& browser);

}  // namespace tovanel::testing
