#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/browser_engine.h"

namespace tovanel {

using engine::WindowHandle;

struct WindowRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct ProcessEntry {
  std::uint32_t pid = 0;
  std::string exe_file;  // as the process snapshot gives it (may hold a path)
};

// Port: the window and process queries of browser discovery. Z-order is the window manager's,
// counted from the top. A handle of 0 means "none".
class Desktop {
 public:
  virtual ~Desktop() = default;
  // Topmost top-level window of a class (FindWindow with the class and no title).
  virtual WindowHandle FindTopLevel(std::string_view window_class) = 0;
  // Next window after `after` (0: the first) among the children of `parent`, or among the
  // top-level windows when parent is 0, in Z-order (FindWindowEx). A class or title of nullopt
  // matches any.
  virtual WindowHandle FindNext(WindowHandle parent, WindowHandle after,
                                std::optional<std::string_view> window_class,
                                std::optional<std::string_view> title) = 0;
  virtual bool IsVisible(WindowHandle window) = 0;
  virtual std::string Title(WindowHandle window) = 0;
  virtual std::optional<WindowRect> NormalPosition(WindowHandle window) = 0;
  virtual std::optional<std::uint32_t> ProcessId(WindowHandle window) = 0;
  virtual std::vector<ProcessEntry> ProcessSnapshot() = 0;
};

}  // namespace tovanel
