#include <windows.h>
#include <objbase.h>

#include <cstring>

#include <gtest/gtest.h>

#include "hotkeys_other_process_win.h"

// The Windows tests run on one apartment-threaded UI thread, as the program does. Started with
// the hotkey helper's switch, the executable is instead the other program of the hotkey tests.
int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], tovanel::testing::kHotKeyHelperSwitch) == 0)
    return tovanel::testing::RunHotKeyHelper();
  ::testing::InitGoogleTest(&argc, argv);
  OleInitialize(nullptr);
  int rc = RUN_ALL_TESTS();
  OleUninitialize();
  return rc;
}
