/*
 * Tests ProgramFolderOf, which keeps an executable path up to and including its last backslash. A
 * drive-relative path without a backslash gives the drive plus a backslash, and a bare file name
 * gives a single backslash.
 */
#include "settings/program_folder.h"

#include <gtest/gtest.h>

namespace tovanel {
namespace {

TEST(ProgramFolder, IsTheExecutablesFolderEndingInABackslash) {
  struct Case { const char* executable; const char* folder; } cases[] = {
      {"C:\\Program Files\\Tovanel\\tovanel.exe", "C:\\Program Files\\Tovanel\\"},
      {"C:\\tovanel.exe", "C:\\"},
      {"\\\\server\\share\\tools\\t.exe", "\\\\server\\share\\tools\\"},
      {"D:\\工具\\翻页\\tovanel.exe", "D:\\工具\\翻页\\"},
      {"C:tovanel.exe", "C:\\"},
      {"tovanel.exe", "\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramFolderOf(c.executable), c.folder) << c.executable;
}

}  // namespace
}  // namespace tovanel
