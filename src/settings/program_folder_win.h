#pragma once
#include <string>

namespace tovanel {

// The running executable's full path (UTF-8), however long it is.
std::string ExecutablePath();

// The program folder of the running executable, ending in "\".
std::string ProgramFolder();

}  // namespace tovanel
