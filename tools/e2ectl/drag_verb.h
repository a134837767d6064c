#pragma once

namespace tovanel::e2ectl {

// e2ectl drag CLASS X Y [OFFERS...] [--keys ctrl,shift] [--effects copy,move,link] [--ms N]
// (see the usage text in drag_verb.cpp). Returns the exit code.
int RunDragVerb(int argc, wchar_t** argv);

}  // namespace tovanel::e2ectl
