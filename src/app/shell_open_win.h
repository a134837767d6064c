#pragma once
#include "app/tool_window_ports.h"

namespace tovanel::app {

// ShellExecute's "open": the program with the target as its argument, or the target's handler.
class WinShellOpen final : public ShellOpenPort {
 public:
  bool Open(std::string_view program, std::string_view target) override;
};

}  // namespace tovanel::app
