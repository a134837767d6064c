#include "integration/process_starter_win.h"

#include <windows.h>

#include <string>

#include "base/codepage_win.h"
#include "base/unique_handle_win.h"

namespace tovanel::integration {

bool WinProcessStarter::Start(const std::string& application, const std::string& command_line,
                              const std::string& working_folder) {
  const std::wstring name = Widen(application), folder = Widen(working_folder);
  // CreateProcessW may write into the command line: it gets a copy of its own.
  std::wstring line = Widen(command_line);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(name.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process))
    return false;
  // The program runs on its own: neither waited for nor watched.
  UniqueHandle thread(process.hThread), started(process.hProcess);
  return true;
}

}  // namespace tovanel::integration
