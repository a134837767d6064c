/*
 * Tests the updater pieces: FormatDate and UpdateIsDue decide from the lastupdate setting whether
 * an update is due, UpdaterCommandLine builds the launch line, and Updater ties these to files, a
 * clock, a process starter, a message box and a host window. UpdateCheck starts upgrade.exe only
 * when the file exists and the [config] lastupdate date in upgrade.ini is more than fifteen days
 * old. StartUpdater starts it whatever the date, and both minimise the host first. SwapWaitingCopy
 * replaces upgrade.exe with upgrade1.exe when a copy is waiting.
 */
#include "integration/updater.h"

#include <gtest/gtest.h>

#include "testing/fake_files.h"
#include "testing/fake_integration.h"
#include "testing/fake_message_box.h"

namespace tovanel::integration {
namespace {

using std::chrono::year, std::chrono::month, std::chrono::day, std::chrono::year_month_day;

// Builds a calendar date without validation; every date these tests pass in is valid.
constexpr year_month_day Date(int y, unsigned m, unsigned d) {
  return year_month_day{year(y), month(m), day(d)};
}

TEST(UpdateDate, IsFormattedAsEightDigits) {
  // Year, month and day are each zero-padded, so year 999 becomes 0999.
  EXPECT_EQ(FormatDate(Date(2024, 3, 9)), "20240309");
  EXPECT_EQ(FormatDate(Date(999, 12, 31)), "09991231");
}

// With today 20240310, fifteen days back is 20240224, and only strings that sort strictly before
// that text are due.
TEST(UpdateDate, IsDueWhenMoreThanFifteenDaysBack) {
  const year_month_day today = Date(2024, 3, 10);  // fifteen days back: 20240224
  struct Case {
    std::string last_update;
    bool due;
  } cases[] = {
      {"20240223", true},   // sixteen days back
      {"20240224", false},  // exactly fifteen
      {"20240225", false},
      {"20240310", false},  // today
      {"20991231", false},  // a date to come
      {"", true},           // the release date, 20080212
      // Compared as text, byte by byte: a separator sorts before every digit, a prefix before
      // the longer text, bytes above 0x7F after every digit.
      {"2024-03-10", true},
      {"2024/12/31", true},
      {"202402", true},
      {"20240224x", false},
      {"2024\xE5\xB9\xB4", false},
      {" 20240310", true},
      {"abc", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UpdateIsDue(c.last_update, today), c.due) << c.last_update;
}

// A date exactly fifteen days back is not due. Sixteen days back is computed through sys_days, so
// the library supplies month and leap-year lengths, and it must be due.
TEST(UpdateDate, FifteenDaysBackCrossesMonthsYearsAndLeapDays) {
  struct Case {
    year_month_day today;
    std::string fifteen_back;
  } cases[] = {
      {Date(2024, 3, 1), "20240215"},  // February 2024 has 29 days
      {Date(2023, 3, 1), "20230214"},
      {Date(2024, 1, 10), "20231226"},
      {Date(2000, 3, 15), "20000229"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(UpdateIsDue(c.fifteen_back, c.today)) << c.fifteen_back;
    const std::string day_before =
        FormatDate(year_month_day{std::chrono::sys_days(c.today) - std::chrono::days(16)});
    EXPECT_TRUE(UpdateIsDue(day_before, c.today)) << day_before;
  }
}

// The handle is printed in decimal after the path, followed by the settings file name and 1. Only
// a space or a tab in the path adds quotes, and nothing else is escaped.
TEST(UpdaterCommandLine, QuotesTheUpdaterOnlyWhenItsPathHasABlank) {
  struct Case {
    std::string path;
    std::uint64_t handle;
    std::string line;
  } cases[] = {
      {"C:\\Tools\\upgrade.exe", 656, "C:\\Tools\\upgrade.exe 656 upgrade.ini 1"},
      {"C:\\Program Files\\Tovanel\\upgrade.exe", 656,
       "\"C:\\Program Files\\Tovanel\\upgrade.exe\" 656 upgrade.ini 1"},
      {"C:\\翻页\\upgrade.exe", 4294967295u, "C:\\翻页\\upgrade.exe 4294967295 upgrade.ini 1"},
      {"C:\\Tab\there\\upgrade.exe", 0, "\"C:\\Tab\there\\upgrade.exe\" 0 upgrade.ini 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(UpdaterCommandLine(c.path, c.handle), c.line);
}

class UpdaterTest : public ::testing::Test {
 protected:
  std::string folder_ = "C:\\Tools\\";
  testing::FakeFiles files_;
  testing::FakeFileSystem file_system_{files_};
  // The clock is fixed at 20240310, so fifteen days back is 20240224 in every UpdaterTest.
  testing::FakeClock clock_{Date(2024, 3, 10)};
  testing::FakeProcessStarter processes_;
  testing::FakeMessageBox box_;
  // Counts how often the host is minimised and supplies the handle for the command line; its
  // default handle is 656, as the quoting test expects without setting it.
  testing::FakeUpdaterHost host_;

  Updater MakeUpdater() {
    return Updater(folder_, file_system_, files_, clock_, processes_, box_, host_);
  }
  std::string PathOf(const std::string& name) const { return folder_ + name; }
  // The default date 20240301 is nine days before the clock's date, so with it UpdateCheck finds
  // no update due.
  void InstallUpdater(std::string ini = "[config]\r\nlastupdate=20240301\r\n") {
    files_.Put(PathOf("upgrade.exe"), "updater");
    files_.Put(PathOf("upgrade.ini"), std::move(ini));
  }
};

// Without upgrade.exe, UpdateCheck returns kNoUpdater silently: nothing is minimised, started or
// shown.
TEST_F(UpdaterTest, CheckWithoutAnUpdaterDoesNothing) {
  EXPECT_EQ(MakeUpdater().UpdateCheck(), Updater::Launch::kNoUpdater);
  EXPECT_TRUE(processes_.started.empty());
  EXPECT_EQ(host_.minimized, 0);
  EXPECT_TRUE(box_.shown.empty());
}

// A missing date or key, or an empty file, counts as due. A UTF-8 byte order mark is skipped,
// section and key names match in any case, and blanks around the equals sign are allowed.
TEST_F(UpdaterTest, CheckStartsTheUpdaterForAnOldDateOnly) {
  struct Case {
    std::string ini;
    bool started;
  } cases[] = {
      {"[config]\r\nlastupdate=20240223\r\n", true},   // sixteen days back
      {"[config]\r\nlastupdate=20240224\r\n", false},  // fifteen
      {"[config]\r\nlastupdate=2024-03-09\r\n", true},
      {"[config]\r\nlastupdate=\r\n", true},                       // empty: the release date
      {"[config]\r\nother=1\r\n", true},                           // no key
      {"", true},                                                  // an empty file
      {"\xEF\xBB\xBF[config]\r\nlastupdate=20240305\r\n", false},  // UTF-8 file
      {"[Config]\r\nLastUpdate = 20240305\r\n", false},            // names in any case, blanks
  };
  for (const Case& c : cases) {
    // The process list carries over between iterations, so it is cleared before each case.
    processes_.started.clear();
    InstallUpdater(c.ini);
    EXPECT_EQ(MakeUpdater().UpdateCheck(),
              c.started ? Updater::Launch::kStarted : Updater::Launch::kNotDue)
        << c.ini;
    EXPECT_EQ(processes_.started.size(), c.started ? 1u : 0u) << c.ini;
  }
  EXPECT_TRUE(box_.shown.empty());
}

// An unreadable settings file is treated like a missing one: the release date applies and the
// updater starts, although the file holds today's date.
TEST_F(UpdaterTest, AMissingSettingsFileMeansTheReleaseDate) {
  files_.Put(PathOf("upgrade.exe"), "updater");
  EXPECT_EQ(MakeUpdater().UpdateCheck(), Updater::Launch::kStarted);
  files_.Put(PathOf("upgrade.ini"), "[config]\r\nlastupdate=20240310\r\n");
  files_.MakeUnreadable(PathOf("upgrade.ini"));
  EXPECT_EQ(MakeUpdater().UpdateCheck(), Updater::Launch::kStarted);
}

TEST_F(UpdaterTest, TheLaunchMinimisesFirstAndStartsInTheProgramFolder) {
  InstallUpdater("[config]\r\nlastupdate=20080212\r\n");
  host_.handle = 656;
  ASSERT_EQ(MakeUpdater().UpdateCheck(), Updater::Launch::kStarted);
  // The host is minimised once before the start. The application path is passed separately from
  // the command line, and the working folder is the program folder with its trailing backslash.
  EXPECT_EQ(host_.minimized, 1);
  ASSERT_EQ(processes_.started.size(), 1u);
  EXPECT_EQ(processes_.started[0].application, "C:\\Tools\\upgrade.exe");
  EXPECT_EQ(processes_.started[0].command_line, "C:\\Tools\\upgrade.exe 656 upgrade.ini 1");
  EXPECT_EQ(processes_.started[0].working_folder, "C:\\Tools\\");
}

TEST_F(UpdaterTest, AProgramFolderWithABlankIsQuoted) {
  folder_ = "C:\\Program Files\\Tovanel\\";
  InstallUpdater("");
  ASSERT_EQ(MakeUpdater().StartUpdater(), Updater::Launch::kStarted);
  EXPECT_EQ(processes_.started[0].application, "C:\\Program Files\\Tovanel\\upgrade.exe");
  EXPECT_EQ(processes_.started[0].command_line,
            "\"C:\\Program Files\\Tovanel\\upgrade.exe\" 656 upgrade.ini 1");
}

TEST_F(UpdaterTest, TheLabelStartsTheUpdaterWhateverTheDate) {
  InstallUpdater("[config]\r\nlastupdate=20991231\r\n");
  // StartUpdater ignores the settings date, even a date in the future.
  EXPECT_EQ(MakeUpdater().StartUpdater(), Updater::Launch::kStarted);
  EXPECT_EQ(processes_.started.size(), 1u);
  EXPECT_EQ(host_.minimized, 1);
}

TEST_F(UpdaterTest, TheLabelReportsAMissingUpdater) {
  // Only StartUpdater reports a missing updater, and it does so before minimising, so the host
  // stays as it was.
  EXPECT_EQ(MakeUpdater().StartUpdater(), Updater::Launch::kNoUpdater);
  ASSERT_EQ(box_.shown.size(), 1u);
  EXPECT_EQ(box_.shown[0].text, "没有发现upgrade.exe，请检查程序安装目录是否完整。");
  EXPECT_EQ(box_.shown[0].caption, "提示");
  EXPECT_EQ(host_.minimized, 0);
  EXPECT_TRUE(processes_.started.empty());
}

TEST_F(UpdaterTest, AFailedStartShowsNothingAndStaysMinimised) {
  InstallUpdater();
  processes_.succeed = false;
  // A failed start returns kStartFailed without a message, and the host stays minimised because
  // minimising came first.
  EXPECT_EQ(MakeUpdater().StartUpdater(), Updater::Launch::kStartFailed);
  EXPECT_EQ(host_.minimized, 1);
  EXPECT_TRUE(box_.shown.empty());
}

TEST_F(UpdaterTest, AtExitAWaitingCopyReplacesTheUpdater) {
  InstallUpdater();
  files_.Put(PathOf("upgrade1.exe"), "new updater");
  // The waiting copy's bytes replace upgrade.exe and upgrade1.exe is then removed; the second call
  // returns false because nothing is left waiting.
  EXPECT_TRUE(MakeUpdater().SwapWaitingCopy());
  EXPECT_EQ(files_.Bytes(PathOf("upgrade.exe")), "new updater");
  EXPECT_FALSE(files_.Exists(PathOf("upgrade1.exe")));
  // Nothing waits the next time.
  EXPECT_FALSE(MakeUpdater().SwapWaitingCopy());
  EXPECT_EQ(files_.Bytes(PathOf("upgrade.exe")), "new updater");
}

TEST_F(UpdaterTest, AWaitingCopyIsInstalledEvenWithoutAnUpdater) {
  files_.Put(PathOf("upgrade1.exe"), "new updater");
  // The swap does not need an existing upgrade.exe.
  EXPECT_TRUE(MakeUpdater().SwapWaitingCopy());
  EXPECT_EQ(files_.Bytes(PathOf("upgrade.exe")), "new updater");
}

TEST_F(UpdaterTest, ACopyThatFailsKeepsTheWaitingCopyForTheNextExit) {
  InstallUpdater();
  files_.Put(PathOf("upgrade1.exe"), "new updater");
  // MarkInUse makes the copy fail, so the waiting copy is kept, nothing is removed and no message
  // is shown, and the next exit can try again.
  file_system_.MarkInUse(PathOf("upgrade.exe"));  // the updater is still running
  EXPECT_FALSE(MakeUpdater().SwapWaitingCopy());
  EXPECT_EQ(files_.Bytes(PathOf("upgrade.exe")), "updater");
  EXPECT_TRUE(files_.Exists(PathOf("upgrade1.exe")));
  EXPECT_TRUE(file_system_.removed.empty());
  EXPECT_TRUE(box_.shown.empty());
}

}  // namespace
}  // namespace tovanel::integration
