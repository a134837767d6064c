/*
 * Decides when the updater program runs and starts it. UpdateCheck runs it silently once the last
 * recorded update is older than the interval; StartUpdater runs it on request and reports a
 * missing updater. Both go through Start, which minimises the host first. SwapWaitingCopy puts a
 * waiting copy in the updater's place.
 */
#include "integration/updater.h"

#include <cstdio>
#include <utility>

#include "settings/ini_document.h"

namespace tovanel::integration {

std::string FormatDate(std::chrono::year_month_day date) {
  char text[16];
  // Zero-padded, no separators, so for four-digit years text order is date order.
  std::snprintf(text, sizeof text, "%04d%02u%02u", int(date.year()), unsigned(date.month()),
                unsigned(date.day()));
  return text;
}

bool UpdateIsDue(std::string_view last_update, std::chrono::year_month_day today) {
  // Due only when the last update is strictly earlier than today minus the interval; one equal to
  // the threshold is not yet due.
  const std::chrono::year_month_day threshold{std::chrono::sys_days(today) -
                                              std::chrono::days(kUpdateIntervalDays)};
  // With no record the interval runs from the release date.
  if (last_update.empty()) last_update = kReleaseDate;
  // Byte by byte by character code (std::string_view compares bytes as unsigned): a date in
  // another form is still compared as it is written.
  return last_update < FormatDate(threshold);
}

std::string UpdaterCommandLine(std::string_view updater_path, std::uint64_t window_handle) {
  std::string line;
  // A space or tab gets the path quoted so it stays one argument; the line ends with the handle,
  // the settings name and 1.
  if (updater_path.find_first_of(" \t") != std::string_view::npos)
    line = "\"" + std::string(updater_path) + "\"";
  else
    line = updater_path;
  line += " " + std::to_string(window_handle) + " " + std::string(kUpdaterSettingsName) + " 1";
  return line;
}

Updater::Updater(std::string program_folder, FileSystemPort& file_system, FilePort& files,
                 ClockPort& clock, ProcessStarter& processes, MessageBoxPort& message_box,
                 UpdaterHost& host)
    : folder_(std::move(program_folder)),
      file_system_(file_system),
      files_(files),
      clock_(clock),
      processes_(processes),
      message_box_(message_box),
      host_(host) {}

std::string Updater::LastUpdate() const {
  FilePort::ReadResult read = files_.ReadAll(PathOf(kUpdaterSettingsName));
  // A missing file or key gives empty text.
  if (!read.ok()) return {};
  return IniDocument(read.bytes).Read("config", "lastupdate").value_or("");
}

Updater::Launch Updater::Start() {
  // Minimised before the start is tried, so it stays minimised even when the start fails.
  host_.MinimizeApplication();
  const std::string updater = PathOf(kUpdaterName);
  // In the program folder, where the settings file named on its command line lies.
  return processes_.Start(updater, UpdaterCommandLine(updater, host_.WindowHandle()), folder_)
             ? Launch::kStarted
             : Launch::kStartFailed;
}

Updater::Launch Updater::UpdateCheck() {
  if (!file_system_.FileExists(PathOf(kUpdaterName))) return Launch::kNoUpdater;
  if (!UpdateIsDue(LastUpdate(), clock_.Today())) return Launch::kNotDue;
  return Start();
}

Updater::Launch Updater::StartUpdater() {
  if (!file_system_.FileExists(PathOf(kUpdaterName))) {
    message_box_.Show(kUpdaterMissingText, "提示", MessageBoxPort::Buttons::kOk,
                      MessageBoxPort::Icon::kNone);
    return Launch::kNoUpdater;
  }
  return Start();
}

bool Updater::SwapWaitingCopy() {
  const std::string waiting = PathOf(kWaitingUpdaterName);
  if (!file_system_.FileExists(waiting)) return false;
  // The waiting copy is removed only after it replaced the updater; a failed copy keeps it for the
  // next call.
  if (!file_system_.CopyReplacing(waiting, PathOf(kUpdaterName))) return false;
  file_system_.RemoveFile(waiting);
  return true;
}

}  // namespace tovanel::integration
