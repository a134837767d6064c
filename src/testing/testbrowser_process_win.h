#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/unique_handle_win.h"
#include "testing/temp_folder_win.h"

namespace tovanel::testing {

// The test pages of tests/data/pages, as a Windows path: `relative` uses "/" or "\".
// Found from the test executable's place in the build tree (build/<name>/).
std::string TestPagePath(std::string_view relative);

struct TestBrowserOptions {
  std::string layout = {};              // --layout KIND
  std::vector<std::string> pages = {};  // Windows paths or addresses, one tab (or window) each
  std::string exe_name = {};            // run a copy under this name ("ttraveler.exe"); "": as is
  unsigned hang_ms = 0;                 // --hang-ms
  unsigned hang_after_calls = 0;        // --hang-after-calls
  std::string base_url = {};            // --base-url
};

// testbrowser.exe (beside the test executable) running in a process of its own with a log
// file, killed when this object goes. Its stdout and stderr go to a file beside the log.
class TestBrowserProcess {
 public:
  explicit TestBrowserProcess(TestBrowserOptions options);
  ~TestBrowserProcess();
  TestBrowserProcess(const TestBrowserProcess&) = delete;
  TestBrowserProcess& operator=(const TestBrowserProcess&) = delete;

  // True once its top-level window is there.
  bool ready() const { return top_window_ != nullptr; }
  std::uint32_t pid() const { return pid_; }
  HWND top_window() const { return top_window_; }
  // Puts its top-level windows first in the Z-order (activation alone does not under Wine).
  void Raise() const;

  // The complete lines of the log (a line still being written is left for the next read).
  std::vector<std::string> LogLines() const;
  // Waits until the log holds a line "VERB ADDRESS" whose address ends with `address_end`
  // ("click", "story/chapter2.html"), or `times` such lines; false after `ms`, or at once once
  // the log lost a line.
  bool WaitForLog(std::string_view verb, std::string_view address_end, DWORD ms,
                  int times = 1) const;
  // How many lines "VERB ..." the log holds; -1 once the log lost a line, so that no count
  // taken from an incomplete log can pass for a right one.
  int CountLog(std::string_view verb) const;
  // True when the browser ended because it could not write a line of its log (what it said
  // about it is in Output()).
  bool LogLostALine() const;
  std::string Output() const { return folder_.ReadFile("testbrowser.out"); }
  std::string LogPath() const { return folder_.PathOf("events.log"); }

 private:
  TempFolder folder_;
  UniqueHandle process_;
  std::uint32_t pid_ = 0;
  HWND top_window_ = nullptr;
};

}  // namespace tovanel::testing
