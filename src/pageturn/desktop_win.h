#pragma once
#include "pageturn/desktop.h"

namespace tovanel {

// The desktop port over user32 and the Toolhelp process snapshot. Window texts are read with
// GetWindowTextW, which for another process's window returns its caption without sending it a
// message, so a hung browser cannot stall discovery here.
class WinDesktop final : public Desktop {
 public:
  WindowHandle FindTopLevel(std::string_view window_class) override;
  WindowHandle FindNext(WindowHandle parent, WindowHandle after,
                        std::optional<std::string_view> window_class,
                        std::optional<std::string_view> title) override;
  bool IsVisible(WindowHandle window) override;
  std::string Title(WindowHandle window) override;
  std::optional<WindowRect> NormalPosition(WindowHandle window) override;
  std::optional<std::uint32_t> ProcessId(WindowHandle window) override;
  std::vector<ProcessEntry> ProcessSnapshot() override;
};

}  // namespace tovanel
