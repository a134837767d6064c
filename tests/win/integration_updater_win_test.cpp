/*
 * Starts the Updater for real, with a copy of the testupdater tool placed as upgrade.exe in a
 * temporary program folder and a real window standing in for the main window. Environment
 * variables steer the tool: where it logs, whether it sends the show-after-update message, whether
 * it leaves a new copy, and what date it records. TearDown clears all four so no setting reaches
 * the next test. Tests wait by pumping this thread's messages until the log holds enough "done"
 * lines, because the tool sends to the host window and waits for the answer. The checks cover the
 * command line and working folder, the due-date rule of UpdateCheck, swapping in upgrade1.exe, and
 * the missing-updater message.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>

#include "base/codepage_win.h"
#include "integration/clock_win.h"
#include "integration/file_system_win.h"
#include "integration/process_starter_win.h"
#include "integration/updater.h"
#include "settings/file_port_win.h"
#include "testing/fake_message_box.h"
#include "testing/temp_folder_win.h"

// The updater started for real: tools/testupdater (beside the test executable) stands in for
// "upgrade.exe" and records how it was started.
namespace tovanel::integration {
namespace {

std::wstring BesideTests(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  // A null module gives the path of the test executable itself.
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  // The +1 keeps the trailing backslash; with no backslash, npos + 1 wraps to 0 and only the name
  // is returned.
  return folder.substr(0, folder.rfind(L'\\') + 1) + name;
}

// A window of the test's own that stands for the main window: it counts message 2025.
class HostWindow final : public UpdaterHost {
 public:
  HostWindow() {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = Procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"TovanelTestUpdaterHost";
    // Constructing a second window finds the class already registered; that call fails and the
    // existing class is used.
    RegisterClassW(&window_class);
    window_ = CreateWindowW(L"TovanelTestUpdaterHost", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    // Lets the static Procedure find this object from the window handle.
    SetWindowLongPtrW(window_, GWLP_USERDATA, LONG_PTR(this));
  }
  ~HostWindow() override { DestroyWindow(window_); }
  // The handle as an integer is what the updater passes on; the test compares its decimal form.
  std::uint64_t WindowHandle() override { return std::uint64_t(std::uintptr_t(window_)); }
  void MinimizeApplication() override { ++minimized; }

  int minimized = 0;
  int shown_after_update = 0;

 private:
  // Messages that arrive before the user data is set go to DefWindowProcW, since only
  // kShowAfterUpdateMessage reads the pointer.
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == kShowAfterUpdateMessage) {
      ++reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))->shown_after_update;
      return 0;
    }
    return DefWindowProcW(window, message, w, l);
  }
  HWND window_ = nullptr;
};

// Lets the window answer messages while waiting for `condition` (the updater sends to it and
// waits for the answer); false after `timeout_ms`.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeout_ms) {
  // The deadline is fixed once, so time spent in condition() counts against the timeout.
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  while (!condition()) {
    if (GetTickCount64() >= end) return false;
    // Waits at most 50 ms; PeekMessageW then also delivers messages sent from another process,
    // which is how the tool's send gets its answer.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  return true;
}

class UpdaterLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = temp_.PathOf("Program Files\\Tovanel\\");
    CreateDirectoryW(Widen(temp_.PathOf("Program Files")).c_str(), nullptr);
    CreateDirectoryW(Widen(folder_).c_str(), nullptr);
    // Without the tool beside the test executable there is nothing to start, so the test stops
    // here.
    ASSERT_TRUE(CopyFileW(BesideTests(L"testupdater.exe").c_str(),
                          Widen(folder_ + "upgrade.exe").c_str(), FALSE));
    // Set in this process's environment so that a child started with it finds the log path.
    SetEnvironmentVariableW(L"TESTUPDATER_LOG", Widen(log_).c_str());
  }
  void TearDown() override {
    for (const wchar_t* name : {L"TESTUPDATER_LOG", L"TESTUPDATER_SEND_2025",
                                L"TESTUPDATER_LEAVE_COPY", L"TESTUPDATER_LASTUPDATE"})
      SetEnvironmentVariableW(name, nullptr);
  }
  std::string Log() const {
    FilePort::ReadResult read = WinFilePort().ReadAll(log_);
    return read.ok() ? read.bytes : std::string();
  }
  bool WaitForRuns(size_t runs) {
    return PumpUntil(
        [&] {
          const std::string log = Log();
          size_t count = 0;
          // Counts the "done" lines; searching again from at + 1 finds the next one, so two
          // finished runs give 2.
          for (size_t at = log.find("done\r\n"); at != log.npos; at = log.find("done\r\n", at + 1))
            ++count;
          return count >= runs;
        },
        20000);
  }
  Updater MakeUpdater() {
    // A fresh Updater each call; only files on disk and the shared fixture objects carry over
    // between calls.
    return Updater(folder_, file_system_, files_, clock_, processes_, box_, host_);
  }

  testing::TempFolder temp_;
  std::string folder_;
  // Initialized from temp_, which is declared before it and therefore already constructed.
  const std::string log_ = temp_.PathOf("updater.log");
  WinFileSystem file_system_;
  WinFilePort files_;
  WinClock clock_;
  WinProcessStarter processes_;
  testing::FakeMessageBox box_;
  HostWindow host_;
};

TEST_F(UpdaterLaunchTest, TheUpdaterGetsItsQuotedPathTheWindowAndItsSettingsFile) {
  SetEnvironmentVariableW(L"TESTUPDATER_SEND_2025", L"1");
  // Starting minimizes the host exactly once.
  ASSERT_EQ(MakeUpdater().StartUpdater(), Updater::Launch::kStarted);
  EXPECT_EQ(host_.minimized, 1);
  ASSERT_TRUE(WaitForRuns(1)) << Log();
  const std::string handle = std::to_string(host_.WindowHandle());
  // The tool reports its working folder without the trailing backslash: "...\Tovanel\" becomes
  // "...\Tovanel".
  const std::string folder_without_end = folder_.substr(0, folder_.size() - 1);
  // The quoted path is followed by the handle, the settings file name and 1; "sent 2025 0" shows
  // the send returned the 0 that Procedure answers.
  EXPECT_EQ(Log(), "start \"" + folder_ + "upgrade.exe\" " + handle + " upgrade.ini 1\r\n" +
                       "folder " + folder_without_end + "\r\n" + "argc 3\r\narg " + handle +
                       "\r\narg upgrade.ini\r\narg 1\r\n" + "sent 2025 0\r\ndone\r\n");
  EXPECT_EQ(host_.shown_after_update, 1);
}

TEST_F(UpdaterLaunchTest, TheCheckAtFirstShowingGoesByTheRecordedDate) {
  const auto today = clock_.Today();
  // The date `days` before today, in the form FormatDate gives.
  const auto back = [&](int days) {
    return FormatDate(
        std::chrono::year_month_day{std::chrono::sys_days(today) - std::chrono::days(days)});
  };
  // Fifteen days back: not yet. Sixteen: the updater runs.
  WritePrivateProfileStringW(L"config", L"lastupdate", Widen(back(15)).c_str(),
                             Widen(folder_ + "upgrade.ini").c_str());
  // Fifteen days gives kNotDue and sixteen gives kStarted, so the rule's boundary lies between
  // them.
  EXPECT_EQ(MakeUpdater().UpdateCheck(), Updater::Launch::kNotDue);
  WritePrivateProfileStringW(L"config", L"lastupdate", Widen(back(16)).c_str(),
                             Widen(folder_ + "upgrade.ini").c_str());
  // The updater records a new date, as the real one does after a check.
  SetEnvironmentVariableW(L"TESTUPDATER_LASTUPDATE", Widen(FormatDate(today)).c_str());
  EXPECT_EQ(MakeUpdater().UpdateCheck(), Updater::Launch::kStarted);
  ASSERT_TRUE(WaitForRuns(1)) << Log();
  // LastUpdate reads back the date the tool wrote into upgrade.ini.
  EXPECT_EQ(MakeUpdater().LastUpdate(), FormatDate(today));
  EXPECT_EQ(MakeUpdater().UpdateCheck(), Updater::Launch::kNotDue);
  // Only the one check that started the updater minimized the host; kNotDue leaves it alone.
  EXPECT_EQ(host_.minimized, 1);
}

TEST_F(UpdaterLaunchTest, ANewCopyLeftByTheUpdaterIsSwappedInAtExit) {
  SetEnvironmentVariableW(L"TESTUPDATER_LEAVE_COPY", L"[the new copy]");
  ASSERT_EQ(MakeUpdater().StartUpdater(), Updater::Launch::kStarted);
  ASSERT_TRUE(WaitForRuns(1)) << Log();
  EXPECT_NE(Log().find("left upgrade1.exe"), std::string::npos);
  // The updater has ended: its file can be replaced.
  ASSERT_TRUE(PumpUntil([&] { return MakeUpdater().SwapWaitingCopy(); }, 10000));
  EXPECT_TRUE(files_.ReadAll(folder_ + "upgrade.exe").bytes.ends_with("[the new copy]"));
  EXPECT_FALSE(file_system_.FileExists(folder_ + "upgrade1.exe"));
}

TEST_F(UpdaterLaunchTest, AnUpdaterInUseKeepsTheWaitingCopy) {
  ASSERT_TRUE(files_.WriteAllAtomically(folder_ + "upgrade1.exe", "new"));
  const std::string before = files_.ReadAll(folder_ + "upgrade.exe").bytes;
  // Share mode 0 opens the file exclusively, so the swap cannot replace it.
  HANDLE in_use = CreateFileW(Widen(folder_ + "upgrade.exe").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(in_use, INVALID_HANDLE_VALUE);
  // The swap fails and leaves both files as they were, as the next checks show.
  EXPECT_FALSE(MakeUpdater().SwapWaitingCopy());
  CloseHandle(in_use);
  EXPECT_EQ(files_.ReadAll(folder_ + "upgrade.exe").bytes, before);
  EXPECT_TRUE(file_system_.FileExists(folder_ + "upgrade1.exe"));
  // At the next exit it goes through.
  EXPECT_TRUE(MakeUpdater().SwapWaitingCopy());
  EXPECT_EQ(files_.ReadAll(folder_ + "upgrade.exe").bytes, "new");
}

TEST_F(UpdaterLaunchTest, WithoutTheUpdaterTheLabelSaysSo) {
  ASSERT_TRUE(file_system_.RemoveFile(folder_ + "upgrade.exe"));
  EXPECT_FALSE(file_system_.FileExists(folder_ + "upgrade.exe"));
  // FileExists answers false for a folder.
  EXPECT_FALSE(file_system_.FileExists(folder_));  // a folder is no file
  EXPECT_EQ(MakeUpdater().StartUpdater(), Updater::Launch::kNoUpdater);
  EXPECT_EQ(box_.texts(), std::vector<std::string>{std::string(kUpdaterMissingText)});
  EXPECT_EQ(MakeUpdater().UpdateCheck(), Updater::Launch::kNoUpdater);
}

}  // namespace
}  // namespace tovanel::integration
