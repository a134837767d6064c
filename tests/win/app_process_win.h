#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "app/application_window_win.h"
#include "app/tray_icon_win.h"
#include "app/window_contract_win.h"
#include "testing/temp_folder_win.h"

// tovanel.exe as a user runs it: copied from beside the test executable into a program folder
// of its own and started there. The test then finds its windows by class among the windows of
// that process.
namespace tovanel::testing {

class TovanelProcess {
 public:
  // Copies tovanel.exe into `folder` and starts it from there.
  explicit TovanelProcess(const TempFolder& folder);
  // Ends the program if it is still running: a close first, then by force.
  ~TovanelProcess();
  TovanelProcess(const TovanelProcess&) = delete;
  TovanelProcess& operator=(const TovanelProcess&) = delete;

  bool started() const { return process_.hProcess != nullptr; }
  DWORD id() const { return process_.dwProcessId; }

  // Waits until the tool window exists (the program has built everything); false on time-out.
  bool WaitUntilReady(DWORD timeout_ms = 20000);
  // The program's windows: the tool window, the hidden application window, the tray icon's.
  HWND tool_window() const { return WindowOfClass(app::kToolWindowClass); }
  HWND application() const { return WindowOfClass(app::ApplicationWindow::kClassName); }
  HWND tray() const { return WindowOfClass(app::TrayIcon::kClassName); }

  // The exit code once the process ended within the time; nullopt when it still runs.
  std::optional<DWORD> WaitForExit(DWORD timeout_ms);

  HWND WindowOfClass(const wchar_t* window_class) const;

 private:
  PROCESS_INFORMATION process_{};
};

// Waits until `condition` holds or `timeout_ms` pass, checking every 50 ms.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeout_ms);

// Saves what the screen shows of the window (frame included) as a 24-bit BMP file.
bool SaveWindowPicture(HWND window, const std::wstring& path);

// The folder where the test run keeps its artefacts: TOVANEL_TEST_OUTPUT when set, otherwise
// "test-output" beside the folder of the test executable (build/test-output for build/windows).
std::wstring TestOutputFolder();

}  // namespace tovanel::testing
