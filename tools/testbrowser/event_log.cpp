#include "event_log.h"

#include <windows.h>

#include <cstdio>

namespace tovanel::testbrowser {

namespace {

// A reader that opened the file without sharing writing (or deleting) refuses the writer only
// while it holds the file, which is a moment for a poll; this long is no moment any more.
constexpr DWORD kRefusalLimitMs = 5000;
constexpr DWORD kRetryEveryMs = 10;

bool IsRefusalThatPasses(DWORD error) {
  // Windows answers "access denied" to an open of a file whose deletion is pending.
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED;
}

// Appends `line` in one write; on failure returns the system's error code.
DWORD Append(const std::wstring& path, const std::string& line) {
  const DWORD start = GetTickCount();
  HANDLE file;
  for (;;) {
    file = CreateFileW(path.c_str(), FILE_APPEND_DATA,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) break;
    const DWORD error = GetLastError();
    if (!IsRefusalThatPasses(error) || GetTickCount() - start >= kRefusalLimitMs) return error;
    Sleep(kRetryEveryMs);
  }
  DWORD written = 0, error = ERROR_SUCCESS;
  if (!WriteFile(file, line.data(), DWORD(line.size()), &written, nullptr))
    error = GetLastError();
  else if (written != line.size())
    error = ERROR_WRITE_FAULT;
  CloseHandle(file);
  return error;
}

}  // namespace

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
  const DWORD error = Append(path_, line);
  if (error == ERROR_SUCCESS) return;
  line.pop_back();
  std::fprintf(stderr, "testbrowser: event log: could not write \"%s\" (error %lu); ending\n",
               line.c_str(), static_cast<unsigned long>(error));
  std::fflush(stderr);
  ExitProcess(kExitEventNotLogged);
}

}  // namespace tovanel::testbrowser
