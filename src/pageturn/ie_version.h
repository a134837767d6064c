#pragma once
#include "base/registry.h"

namespace tovanel::pageturn {

// The major version of the installed Internet Explorer, read once at start-up. It decides how
// Internet Explorer windows are searched: through their tab windows from 7 on, through the
// shell windows list below.
//
// Missing key under both roots: 6. A version text is cut at its first "."; what is left must be
// a whole decimal number, otherwise (an empty value included) 7.
int ProbeIeMajorVersion(Registry& registry);

}  // namespace tovanel::pageturn
