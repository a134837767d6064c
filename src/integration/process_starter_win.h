#pragma once
#include "integration/process_starter.h"

namespace tovanel::integration {

// CreateProcessW with the application named, so the command line's first word is never
// searched for along the path; the new program's first window is shown as SW_SHOW asks.
class WinProcessStarter final : public ProcessStarter {
 public:
  bool Start(const std::string& application, const std::string& command_line,
             const std::string& working_folder) override;
};

}  // namespace tovanel::integration
