#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tovanel::testbrowser {

// The windows of one tab: the container that is shown or hidden with the tab, and the
// "Internet Explorer_Server" window (possibly with a class prefix) that shows its page.
struct TabWindows {
  HWND container = nullptr;
  HWND server = nullptr;
};

// Creates the windows of the layouts. Children are stacked in creation order: the first child
// created is the first in the parent's Z-order, which is the order FindWindowEx visits them in.
class WindowMaker {
 public:
  explicit WindowMaker(std::wstring prefix) : prefix_(std::move(prefix)) {}

  // The class name with the layout's prefix ("Sandbox:360SEBox:" for the sandboxed kind).
  std::wstring Prefixed(const wchar_t* name) const { return prefix_ + name; }

  HWND TopLevel(const std::wstring& class_name, HWND owner = nullptr);
  // A strip across the top of `parent` (below earlier strips): tool bars, address bars, the
  // panels a route must pass over.
  HWND Band(HWND parent, const std::wstring& class_name, const std::wstring& title = L"",
            bool visible = true);
  // A child filling `parent` below its strips.
  HWND Fill(HWND parent, const std::wstring& class_name, const std::wstring& title = L"",
            bool visible = true);
  // A child at an explicit place (left, top, width, height in the parent's client area).
  HWND Placed(HWND parent, const std::wstring& class_name, RECT place, bool visible = true);
  // The system's MDI client window, filling `parent` below its strips.
  HWND MdiClient(HWND parent);
  // "Shell Embedding" (when asked) -> "Shell DocObject View" -> "Internet Explorer_Server",
  // each filling the one above, all with the prefix. Returns the server window.
  HWND ViewTail(HWND container, bool with_embedding);

 private:
  HWND Create(HWND parent, const std::wstring& class_name, const std::wstring& title,
              DWORD style, RECT place, bool fill);
  std::wstring prefix_;
};

// How one browser kind's windows look, as the discovery routes see them.
struct Layout {
  std::string name;
  std::wstring title_suffix;         // after the page title in the top window's title
  std::wstring prefix;               // class prefix of the sandboxed kind
  bool one_window_per_page = false;  // no tabs: each page opens a top-level window
  bool in_shell_windows = false;     // registered in the shell windows list
  bool raise_current = true;         // the current tab goes first in Z-order among the tabs
  bool hide_every_tab = false;       // "-hidden": not even the current tab is visible
  bool place_tabs = false;           // tabs are placed, not shown/hidden (MiniIE)
  int current_left = 4;              // left edge of the current placed tab
  // Makes the frame; returns the top-level window and sets the parent of the tab containers.
  std::function<HWND(WindowMaker&, HWND& tab_parent)> make_frame;
  // Makes one tab under the tab parent.
  std::function<TabWindows(WindowMaker&, HWND tab_parent)> make_tab;
};

// The layout named on the command line: "0" to "13", the variants "0-frametab", "0-ie6",
// "1-gen2", "1-gen2-toplevel", "5-left0", "8-sandbox", "12-two", and any of them followed by
// "-hidden". std::nullopt for an unknown name.
std::optional<Layout> FindLayout(std::string_view name);

// Every name FindLayout knows (without the "-hidden" forms), for the usage text.
std::wstring LayoutNames();

}  // namespace tovanel::testbrowser
