#pragma once
#include <string>

namespace tovanel::integration {

// Port: starting another program, which runs on its own (the program neither waits for it nor
// watches it).
class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts the executable `application` (a full path, never searched for) with the complete
  // command line `command_line` (which begins with the program's own name, as the started
  // program sees it) in the folder `working_folder`, its first window shown normally. False
  // when it could not be started.
  virtual bool Start(const std::string& application, const std::string& command_line,
                     const std::string& working_folder) = 0;
};

}  // namespace tovanel::integration
