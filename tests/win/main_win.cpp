#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

// The Windows tests run on one apartment-threaded UI thread, as the program does.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  OleInitialize(nullptr);
  int rc = RUN_ALL_TESTS();
  OleUninitialize();
  return rc;
}
