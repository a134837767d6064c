/*
 * Drives xdotool from inside a Wine process. RunXdotool starts it through /bin/sh, whose command
 * writes xdotool's exit status to a marker file under /tmp. The caller meanwhile pumps its own
 * messages and polls for that file through Wine's Z: drive. PressKeysWithFocusOn reads the X
 * window id that Wine keeps as a window property and has xdotool focus it before pressing the
 * keys. PumpMessagesUntil and PumpMessagesFor share PumpOnce.
 */
#include "testing/xdotool_win.h"

#include <cstdio>

#include "base/codepage_win.h"

namespace tovanel::testing {
namespace {

// Returns after `wait_ms` or as soon as input or a message arrives, then dispatches everything
// queued so that this thread's windows keep working.
void PumpOnce(DWORD wait_ms) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, wait_ms, QS_ALLINPUT);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeout_ms) {
  // The 64-bit tick count does not wrap. done() is checked before the deadline, so a condition
  // that already holds returns true even with a timeout of 0.
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    PumpOnce(20);
  }
  return true;
}

void PumpMessagesFor(DWORD duration_ms) {
  const ULONGLONG end = GetTickCount64() + duration_ms;
  while (GetTickCount64() < end) PumpOnce(10);
}

std::optional<int> RunXdotool(std::string_view arguments, DWORD timeout_ms) {
  // A per-process run number; together with the process id it keeps marker names apart, so process
  // 1234's second run uses "/tmp/tovanel-xdotool-1234-2.rc".
  static int runs = 0;
  const std::string marker =
      "/tmp/tovanel-xdotool-" + std::to_string(GetCurrentProcessId()) + "-" +
      std::to_string(++runs) + ".rc";
  // The same file as Windows sees it: Z: is the Unix root, so the example above becomes
  // "Z:\tmp\tovanel-xdotool-1234-2.rc".
  std::wstring marker_windows = L"Z:" + Widen(marker);
  for (auto& c : marker_windows)
    if (c == L'/') c = L'\\';
  // Removes any leftover with the same name, which would otherwise end the wait at once.
  DeleteFileW(marker_windows.c_str());

  // Written to a temporary name and renamed, so that the file appears complete.
  std::wstring command = L"/bin/sh -c \"/usr/bin/xdotool " + Widen(arguments) +
                         L"; echo $? > " + Widen(marker) + L".part && mv " + Widen(marker) +
                         L".part " + Widen(marker) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(L"Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process))
    return std::nullopt;
  // Closed at once because the end of the command is seen through the marker file, not through the
  // process.
  if (process.hProcess) CloseHandle(process.hProcess);
  if (process.hThread) CloseHandle(process.hThread);

  const bool ended = PumpMessagesUntil(
      [&] { return GetFileAttributesW(marker_windows.c_str()) != INVALID_FILE_ATTRIBUTES; },
      timeout_ms);
  if (!ended) return std::nullopt;
  int code = -1;
  // A file that cannot be opened or holds no number gives -1, which callers treat as a failure
  // like any other non-zero code.
  if (FILE* file = _wfopen(marker_windows.c_str(), L"r")) {
    if (std::fscanf(file, "%d", &code) != 1) code = -1;
    std::fclose(file);
  }
  DeleteFileW(marker_windows.c_str());
  return code;
}

unsigned long XWindowOf(HWND window) {
  // GetPropW gives null when the property is missing, which reads here as window 0.
  return static_cast<unsigned long>(
      reinterpret_cast<ULONG_PTR>(GetPropW(window, L"__wine_x11_whole_window")));
}

bool PressKeysWithFocusOn(HWND focus, std::string_view keys) {
  const unsigned long x_window = XWindowOf(focus);
  if (x_window == 0) return false;
  // "--sync" has xdotool wait until the focus change has taken effect before it sends the keys;
  // window 0x3a00007 with "ctrl+q" gives "windowfocus --sync 60817415 key ctrl+q".
  const std::string arguments = "windowfocus --sync " + std::to_string(x_window) + " key " +
                                std::string(keys);
  const std::optional<int> code = RunXdotool(arguments);
  return code && *code == 0;
}

}  // namespace tovanel::testing
