/*
 * Starts this test executable a second time as a helper process that registers global hotkeys, so
 * tests can see combinations taken by another program. RunHotKeyHelper is the helper's side: it
 * parses the combinations, registers each one, and returns the number refused as its exit code.
 * RefusedInOtherProcess starts a helper, waits for it to exit and reads that count.
 * HeldByOtherProcess also hands the helper two named manual-reset events. It waits until the
 * helper signals that it holds every combination, and its destructor signals the helper to let go.
 */
#include "hotkeys_other_process_win.h"

#include <shellapi.h>

#include <string_view>
#include <vector>

#include "base/codepage_win.h"
#include "hotkeys/hotkey_manager.h"
#include "settings/program_folder_win.h"

namespace tovanel::testing {
namespace {

// Joins the values as comma-separated decimals, e.g. {0x4051, 0x41} gives "16465,65", the form
// RunHotKeyHelper splits again.
std::wstring ListOf(std::initializer_list<Shortcut> shortcuts) {
  std::wstring list;
  for (Shortcut s : shortcuts) list += (list.empty() ? L"" : L",") + std::to_wstring(s);
  return list;
}

// The names sit in the session-local namespace and carry this process's id and a per-instance tag,
// e.g. "Local\TovanelTestHotKeysHeld1234-1". Two helpers, or two test runs at once, therefore
// never share an event.
std::wstring EventName(std::wstring_view what, DWORD tag) {
  return L"Local\\TovanelTestHotKeys" + std::wstring(what) + std::to_wstring(GetCurrentProcessId()) +
         L"-" + std::to_wstring(tag);
}

// The command line is the quoted executable path, the helper switch and the arguments. The switch
// is widened byte by byte, which only suits its ASCII text. CreateProcessW may write into the
// command buffer, hence the non-const data(). On success the caller owns and must close both
// handles in `process`.
bool StartHelper(const std::wstring& arguments, PROCESS_INFORMATION& process) {
  const std::wstring exe = Widen(ExecutablePath());
  std::string helper_switch = kHotKeyHelperSwitch;
  std::wstring command = L"\"" + std::wstring(exe) + L"\" " +
                         std::wstring(helper_switch.begin(), helper_switch.end()) + L" " +
                         arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process) != FALSE;
}

// --name=value from this process's command line.
std::wstring ArgumentValue(std::wstring_view name) {
  // Returns an empty string when the argument is absent. When it appears more than once, the last
  // one wins. The array from CommandLineToArgvW must be released with LocalFree.
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::wstring value;
  const std::wstring prefix = L"--" + std::wstring(name) + L"=";
  for (int i = 0; i < count; ++i) {
    std::wstring_view arg = argv[i];
    if (arg.substr(0, prefix.size()) == prefix) value = arg.substr(prefix.size());
  }
  LocalFree(argv);
  return value;
}

}  // namespace

// Waits at most 20 seconds. Only an exit code below 100 is taken as the refused count. A helper
// that does not start, does not finish in time or exits with a larger code gives nullopt.
std::optional<int> RefusedInOtherProcess(std::initializer_list<Shortcut> shortcuts) {
  PROCESS_INFORMATION process{};
  if (!StartHelper(L"--hotkeys=" + ListOf(shortcuts), process)) return std::nullopt;
  std::optional<int> refused;
  if (WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    if (code < 100) refused = int(code);
  } else {
    TerminateProcess(process.hProcess, 99);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return refused;
}

// The static counter gives each instance its own tag. Both events exist before the helper starts,
// so its OpenEventW calls find them.
HeldByOtherProcess::HeldByOtherProcess(std::initializer_list<Shortcut> shortcuts) {
  static DWORD instances = 0;
  const DWORD tag = ++instances;
  held_ = CreateEventW(nullptr, TRUE, FALSE, EventName(L"Held", tag).c_str());
  release_ = CreateEventW(nullptr, TRUE, FALSE, EventName(L"Release", tag).c_str());
  const std::wstring arguments = L"--hotkeys=" + ListOf(shortcuts) + L" --held-event=" +
                                 EventName(L"Held", tag) + L" --release-event=" +
                                 EventName(L"Release", tag);
  // If the helper cannot start, process_ stays zeroed and holding_ stays false.
  if (!StartHelper(arguments, process_)) return;
  HANDLE either[] = {held_, process_.hProcess};
  // A helper that refused a combination exits without signalling, which wakes this wait on index
  // 1. That case, like the 20-second timeout, leaves holding_ false.
  holding_ = WaitForMultipleObjects(2, either, FALSE, 20000) == WAIT_OBJECT_0;
}

HeldByOtherProcess::~HeldByOtherProcess() {
  // Release is signalled first so the helper stops its own 60-second wait. A helper that still
  // does not exit within 10 seconds is terminated.
  SetEvent(release_);
  if (process_.hProcess) {
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0)
      TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  CloseHandle(held_);
  CloseHandle(release_);
}

// Splits the list on commas; "16465,65" yields 16465, then 65, and the loop stops once `at` passes
// the end. An empty or missing list registers nothing and returns 0. std::stoul throws on text
// that is not a number.
int RunHotKeyHelper() {
  std::vector<Shortcut> shortcuts;
  const std::wstring list = ArgumentValue(L"hotkeys");
  for (size_t at = 0; at < list.size();) {
    size_t end = list.find(L',', at);
    if (end == std::wstring::npos) end = list.size();
    shortcuts.push_back(Shortcut(std::stoul(list.substr(at, end - at))));
    at = end + 1;
  }
  int refused = 0;
  int id = 1;
  for (Shortcut s : shortcuts) {
    // The hotkeys are registered with no window, so they belong to this thread, with ids counted
    // up from 1.
    if (!RegisterHotKey(nullptr, id++, hotkeys::PlatformModifiersOf(s), KeyCodeOf(s))) ++refused;
  }
  const std::wstring held = ArgumentValue(L"held-event");
  // The held event is signalled only when every combination was registered. Otherwise the parent
  // learns of the refusal from this process's exit.
  if (!held.empty() && refused == 0) {
    HANDLE held_event = OpenEventW(EVENT_MODIFY_STATE, FALSE, held.c_str());
    HANDLE release_event = OpenEventW(SYNCHRONIZE, FALSE, ArgumentValue(L"release-event").c_str());
    SetEvent(held_event);
    WaitForSingleObject(release_event, 60000);
  }
  // Unregisters every id handed out, refused ones included, before the count becomes the exit
  // code.
  for (int i = 1; i < id; ++i) UnregisterHotKey(nullptr, i);
  return refused;
}

}  // namespace tovanel::testing
