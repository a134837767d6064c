#pragma once
#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "base/shortcut.h"

// Another program that holds global hotkeys: this test executable started again with
// kHotKeyHelperSwitch, which its main() hands to RunHotKeyHelper() instead of running tests.
namespace tovanel::testing {

inline constexpr char kHotKeyHelperSwitch[] = "--hotkey-helper";

// The helper's body: registers the combinations of --hotkeys=A,B,... as thread hotkeys; with
// --held-event=NAME it signals that event, waits for --release-event=NAME and lets go; without,
// it lets go at once. Returns (as the exit code) how many it could not register.
int RunHotKeyHelper();

// Registers the combinations in another process and lets go at once. Returns how many of them
// that process could not register, or nullopt when it did not run.
std::optional<int> RefusedInOtherProcess(std::initializer_list<Shortcut> shortcuts);

// Holds the combinations in another process from construction to destruction.
class HeldByOtherProcess {
 public:
  explicit HeldByOtherProcess(std::initializer_list<Shortcut> shortcuts);
  ~HeldByOtherProcess();
  HeldByOtherProcess(const HeldByOtherProcess&) = delete;
  HeldByOtherProcess& operator=(const HeldByOtherProcess&) = delete;
  // True once the other process has registered every combination.
  bool holding() const { return holding_; }

 private:
  HANDLE held_ = nullptr;
  HANDLE release_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool holding_ = false;
};

}  // namespace tovanel::testing
