#pragma once
#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/link_panel_win.h"
#include "engine/com_ptr_win.h"

// A test window that holds a link panel between two buttons (so that Tab can move into the panel
// and out of it), with the message loop of a dialog, as the tool window has.
namespace tovanel::testing {

class LinkPanelHost {
 public:
  // The panel is `width` x `height` at 96 DPI, with its top left at `screen_x`, `screen_y`.
  LinkPanelHost(int width = 194, int height = 150, int screen_x = 60, int screen_y = 80);
  ~LinkPanelHost();
  LinkPanelHost(const LinkPanelHost&) = delete;
  LinkPanelHost& operator=(const LinkPanelHost&) = delete;

  bool ready() const { return window_ && panel.hwnd(); }
  HWND window() const { return window_; }
  HWND before() const { return before_; }
  HWND after() const { return after_; }

  app::LinkPanel panel;
  std::vector<app::NavigationRequest> navigations;  // what on_before_navigate received

  // Pumps messages through the dialog manager until `done()` holds; false after `timeout_ms`.
  bool PumpUntil(const std::function<bool()>& done, DWORD timeout_ms = 5000);
  // Pumps until `process` ends (it may be asking this thread's windows); false on time-out.
  bool PumpUntilEnded(HANDLE process, DWORD timeout_ms = 20000);

  // The panel's MSAA object, as a screen reader in this process gets it.
  engine::ComPtr<IAccessible> Accessible() const;

 private:
  HWND window_ = nullptr;
  HWND before_ = nullptr;
  HWND after_ = nullptr;
};

// A key for SendInput: the virtual key with Shift held or not.
struct Key {
  WORD vk;
  bool shift = false;
};
// Puts the keys into the system's input, as a keyboard would (the foreground window's focus
// gets them).
bool PressKeys(std::initializer_list<Key> keys);
// Moves the pointer to a screen point and clicks the left button there.
bool ClickAt(POINT screen);
bool MovePointerTo(POINT screen);
// A wheel turn over the window under the pointer or with the focus (120 a notch).
bool TurnWheel(int delta);

// Runs e2ectl.exe (beside the test executable) with `arguments`, pumping this thread's messages
// until it ends. Its exit code and what it printed (UTF-8, "\r\n" line ends as Windows writes
// them), or nullopt when it did not run or end in time.
struct ToolRun {
  DWORD exit_code = 0;
  std::string output;
};
std::optional<ToolRun> RunE2ectl(LinkPanelHost& host, const std::wstring& arguments);

// What the clipboard holds as Unicode text (UTF-8); nullopt when it holds none.
std::optional<std::string> ClipboardText();

// An entry's box as MSAA reports it (screen coordinates); an empty box when it reports none.
RECT AccessibleLocation(IAccessible* accessible, long child);

}  // namespace tovanel::testing
