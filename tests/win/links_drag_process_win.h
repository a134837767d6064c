#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// A drag from another process: e2ectl.exe (beside the test executable) run with its "drag"
// verb, which drops onto a window of this process.
namespace tovanel::testing {

struct DragRun {
  std::optional<DWORD> exit_code;  // nullopt: it did not end in time (and was ended)
  std::vector<std::string> lines;  // what it printed: its data object's requests, "effect E"
  std::string effect() const;      // E of the "effect E" line; "" without one
  // The data object's requests ("list", "get NAME INDEX MEDIA") in order.
  std::vector<std::string> requests() const;
};

// Runs `e2ectl drag <arguments>` and pumps this thread's messages until it ends: the system
// calls the drop targets of this thread's windows while the drag goes on.
DragRun DragFromOtherProcess(const std::wstring& arguments, DWORD timeout_ms = 60000);

}  // namespace tovanel::testing
