/*
 * Runs e2ectl.exe from beside the test executable with its "drag" verb and captures its standard
 * output through an anonymous pipe. Meanwhile it keeps this thread's messages moving, so the
 * system can call the drop targets of this thread's windows. The output becomes DragRun lines,
 * from which effect and requests pick out the "effect" line and the data object's requests. A run
 * that outlasts the timeout is terminated and keeps exit_code empty.
 */
#include "links_drag_process_win.h"

#include "base/unique_handle_win.h"

namespace tovanel::testing {
namespace {

std::wstring ExeFolder() {
  wchar_t exe[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path(exe, n);
  // find_last_of takes either separator and keeps it at the end of the folder.
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// Moves whatever the pipe holds into `out` without waiting.
void Drain(HANDLE pipe, std::string& out) {
  DWORD available = 0;
  // PeekNamedPipe gives the bytes waiting, so ReadFile never blocks; the loop ends when the pipe
  // is empty or broken.
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    char buffer[4096];
    DWORD got = 0;
    if (!ReadFile(pipe, buffer, available < sizeof buffer ? available : sizeof buffer, &got,
                  nullptr) ||
        got == 0)
      return;
    out.append(buffer, got);
  }
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

std::string DragRun::effect() const {
  for (const std::string& line : lines)
    if (line.rfind("effect ", 0) == 0) return line.substr(7);
  return "";
}

std::vector<std::string> DragRun::requests() const {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (line == "list" || line.rfind("get ", 0) == 0) out.push_back(line);
  return out;
}

DragRun DragFromOtherProcess(const std::wstring& arguments, DWORD timeout_ms) {
  DragRun run;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_raw = nullptr, write_raw = nullptr;
  // Inheritable so the child can receive the write end; the buffer is 64 KB.
  if (!CreatePipe(&read_raw, &write_raw, &inherit, 1 << 16)) return run;
  UniqueHandle read_end(read_raw), write_end(write_raw);
  // Only the write end may be inherited; otherwise the child would also hold a read end.
  SetHandleInformation(read_end.get(), HANDLE_FLAG_INHERIT, 0);

  std::wstring exe = ExeFolder() + L"e2ectl.exe";
  // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
  std::wstring command = L"\"" + exe + L"\" drag " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write_end.get();
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  startup.hStdInput = nullptr;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &info))
    return run;
  UniqueHandle process(info.hProcess), thread(info.hThread);
  // Our copy of the write end is closed, so once the child ends, reads see a broken pipe instead
  // of waiting.
  write_end.Reset();

  std::string output;
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  HANDLE waited = process.get();
  for (;;) {
    // Draining each round keeps a full pipe from stalling the child.
    Drain(read_end.get(), output);
    const ULONGLONG now = GetTickCount64();
    if (now >= end) break;
    DWORD wait = MsgWaitForMultipleObjects(1, &waited, FALSE,
                                           DWORD(end - now < 100 ? end - now : 100), QS_ALLINPUT);
    Pump();
    if (wait == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(process.get(), &code);
      run.exit_code = code;
      break;
    }
  }
  // exit_code is set only when the process ended; otherwise it is terminated with 99 and awaited
  // up to 5 s, and exit_code stays nullopt.
  if (!run.exit_code) {
    TerminateProcess(process.get(), 99);
    WaitForSingleObject(process.get(), 5000);
  }
  Drain(read_end.get(), output);
  size_t start = 0;
  while (start < output.size()) {
    size_t stop = output.find('\n', start);
    if (stop == std::string::npos) stop = output.size();
    std::string line = output.substr(start, stop - start);
    // Drops a trailing CR so CRLF and LF output split alike; empty lines are skipped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) run.lines.push_back(line);
    start = stop + 1;
  }
  return run;
}

}  // namespace tovanel::testing
