#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/message_box.h"
#include "integration/clock.h"
#include "integration/file_system.h"
#include "integration/process_starter.h"
#include "settings/file_port.h"

// The separate updater "upgrade.exe" in the program folder: started when the last update it
// recorded lies more than 15 days back (once per run, at the first showing of the window) or
// when the user asks for it, and replaced at exit by the new copy "upgrade1.exe" it may have
// left. The updater gets the window's handle and sends it message 2025 to show it again.
namespace tovanel::integration {

inline constexpr std::string_view kUpdaterName = "upgrade.exe";
inline constexpr std::string_view kUpdaterSettingsName = "upgrade.ini";
inline constexpr std::string_view kWaitingUpdaterName = "upgrade1.exe";
// The program's release date, standing in for a missing or empty "lastupdate".
inline constexpr std::string_view kReleaseDate = "20080212";
inline constexpr int kUpdateIntervalDays = 15;
// Sent by the updater to the window whose handle it was given: show the window again.
inline constexpr unsigned kShowAfterUpdateMessage = 2025;

inline constexpr std::string_view kUpdaterMissingText =
    "没有发现upgrade.exe，请检查程序安装目录是否完整。";

// "yyyymmdd": four digits of the year, two of the month, two of the day.
std::string FormatDate(std::chrono::year_month_day date);

// Whether the recorded date (the text of "lastupdate", compared as text, byte by byte, a
// prefix counting as smaller) lies before the day `kUpdateIntervalDays` days before `today`.
// An empty text stands for the release date.
bool UpdateIsDue(std::string_view last_update, std::chrono::year_month_day today);

// The updater's command line: its path (in quotes when it holds a blank, so that no other
// program along the path is started instead), the window handle in decimal, the name of its
// settings file and the constant 1, separated by single spaces.
std::string UpdaterCommandLine(std::string_view updater_path, std::uint64_t window_handle);

// Port: the window the updater is started for.
class UpdaterHost {
 public:
  virtual ~UpdaterHost() = default;
  // The main window's handle, given to the updater.
  virtual std::uint64_t WindowHandle() = 0;
  // Minimises the application before the updater starts (the window goes to the tray).
  virtual void MinimizeApplication() = 0;
};

class Updater {
 public:
  enum class Launch {
    kStarted,
    kNotDue,       // the update check found a recent date
    kNoUpdater,    // "upgrade.exe" is not in the program folder
    kStartFailed,  // it is there but could not be started
  };

  Updater(std::string program_folder, FileSystemPort& file_system, FilePort& files,
          ClockPort& clock, ProcessStarter& processes, MessageBoxPort& message_box,
          UpdaterHost& host);

  // At the first showing of the window: starts the updater when the date its settings file
  // records lies more than 15 days back. Shows nothing.
  Launch UpdateCheck();
  // The "升级" label: starts the updater whatever the date; a missing updater is reported in a
  // message box.
  Launch StartUpdater();
  // At exit, after the settings file: a waiting "upgrade1.exe" replaces "upgrade.exe" and is
  // deleted. True when a copy was swapped in; any failure is silent and leaves "upgrade1.exe"
  // for the next exit.
  bool SwapWaitingCopy();

  // The text of "lastupdate" in section "config" of "upgrade.ini" (its bytes as stored); empty
  // when the file, the key or the value is missing.
  std::string LastUpdate() const;

 private:
  std::string PathOf(std::string_view name) const { return folder_ + std::string(name); }
  Launch Start();

  std::string folder_;
  FileSystemPort& file_system_;
  FilePort& files_;
  ClockPort& clock_;
  ProcessStarter& processes_;
  MessageBoxPort& message_box_;
  UpdaterHost& host_;
};

}  // namespace tovanel::integration
