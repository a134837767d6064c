#include "settings/file_port_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "base/codepage_win.h"
#include "testing/temp_folder_win.h"

namespace tovanel {
namespace {

using namespace std::string_literals;
using Status = FilePort::ReadStatus;
using Names = std::vector<std::string>;

class WinFilePortTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  WinFilePort files_;
};

TEST_F(WinFilePortTest, ReadsWholeFilesByteForByte) {
  const std::string bytes = "a\0b\r\n\xcf\xc2\r"s + std::string(100000, 'z');
  folder_.WriteFile("data.txt", bytes);
  FilePort::ReadResult read = files_.ReadAll(folder_.PathOf("data.txt"));
  EXPECT_EQ(read.status, Status::kRead);
  EXPECT_EQ(read.bytes, bytes);
  folder_.WriteFile("empty.txt", "");
  read = files_.ReadAll(folder_.PathOf("empty.txt"));
  EXPECT_EQ(read.status, Status::kRead);
  EXPECT_EQ(read.bytes, "");
}

TEST_F(WinFilePortTest, TellsMissingFromUnreadable) {
  EXPECT_EQ(files_.ReadAll(folder_.PathOf("none.ini")).status, Status::kMissing);
  EXPECT_EQ(files_.ReadAll(folder_.PathOf("no-folder\\none.ini")).status, Status::kMissing);
  // A folder where a file is expected cannot be read.
  ASSERT_TRUE(CreateDirectoryW(Widen(folder_.PathOf("sub")).c_str(), nullptr));
  EXPECT_EQ(files_.ReadAll(folder_.PathOf("sub")).status, Status::kUnreadable);
  // A file another program holds without sharing cannot be read.
  folder_.WriteFile("locked.ini", "x");
  HANDLE lock = CreateFileW(Widen(folder_.PathOf("locked.ini")).c_str(), GENERIC_READ, 0,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_EQ(files_.ReadAll(folder_.PathOf("locked.ini")).status, Status::kUnreadable);
  CloseHandle(lock);
}

TEST_F(WinFilePortTest, WritesNewFilesAndReplacesOldOnesLeavingNoTemporaryFile) {
  const std::string path = folder_.PathOf("tovan.ini");
  ASSERT_TRUE(files_.WriteAllAtomically(path, "first\r\n"));
  EXPECT_EQ(folder_.ReadFile("tovan.ini"), "first\r\n");
  ASSERT_TRUE(files_.WriteAllAtomically(path, "second"));
  EXPECT_EQ(folder_.ReadFile("tovan.ini"), "second");
  ASSERT_TRUE(files_.WriteAllAtomically(path, ""));
  EXPECT_EQ(folder_.ReadFile("tovan.ini"), "");
  const std::string large(3 << 20, '\xd2');
  ASSERT_TRUE(files_.WriteAllAtomically(path, large));
  EXPECT_EQ(folder_.ReadFile("tovan.ini"), large);
  EXPECT_EQ(folder_.Entries(), Names{"tovan.ini"});
}

TEST_F(WinFilePortTest, WritesToUnicodePaths) {
  const std::string path = folder_.PathOf("设置.ini");
  ASSERT_TRUE(files_.WriteAllAtomically(path, "x"));
  EXPECT_EQ(files_.ReadAll(path).bytes, "x");
  EXPECT_EQ(folder_.Entries(), Names{"设置.ini"});
}

TEST_F(WinFilePortTest, AWriteIntoAMissingFolderFailsAndCreatesNothing) {
  EXPECT_FALSE(files_.WriteAllAtomically(folder_.PathOf("gone\\tovan.ini"), "x"));
  EXPECT_TRUE(folder_.Entries().empty());
}

TEST_F(WinFilePortTest, AFailedReplaceKeepsTheOldFileWhole) {
  // A read-only file is not replaced.
  folder_.WriteFile("ro.ini", "old");
  const std::wstring read_only = Widen(folder_.PathOf("ro.ini"));
  ASSERT_TRUE(SetFileAttributesW(read_only.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(files_.WriteAllAtomically(folder_.PathOf("ro.ini"), "new"));
  EXPECT_EQ(folder_.ReadFile("ro.ini"), "old");
  // A file another program holds open without allowing deletion cannot be replaced on Windows
  // (Wine lets the replace through): either way the file is whole, old or new as reported.
  folder_.WriteFile("held.ini", "old");
  HANDLE held = CreateFileW(Widen(folder_.PathOf("held.ini")).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  bool replaced = files_.WriteAllAtomically(folder_.PathOf("held.ini"), "new");
  CloseHandle(held);
  EXPECT_EQ(folder_.ReadFile("held.ini"), replaced ? "new" : "old");
  // A folder in the file's place is not replaced either.
  ASSERT_TRUE(CreateDirectoryW(Widen(folder_.PathOf("dir.ini")).c_str(), nullptr));
  EXPECT_FALSE(files_.WriteAllAtomically(folder_.PathOf("dir.ini"), "new"));
  // No temporary file is left behind by any of them.
  EXPECT_EQ(folder_.Entries(), (Names{"dir.ini", "held.ini", "ro.ini"}));
}

}  // namespace
}  // namespace tovanel
