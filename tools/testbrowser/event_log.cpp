#include "event_log.h"

#include <windows.h>

namespace tovanel::testbrowser {

void EventLog::Write(std::string_view verb, std::string_view address) const {
  if (path_.empty()) return;
  std::string line;
  line.reserve(verb.size() + address.size() + 2);
  line.append(verb).append(" ").append(address);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';  // one event, one line, whatever the address holds
  line += '\n';
  // Opened for appending on each event: the line is on disk before the call returns, and a
  // reader may open, truncate or delete the file in between.
  HANDLE file = CreateFileW(path_.c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, line.data(), DWORD(line.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace tovanel::testbrowser
