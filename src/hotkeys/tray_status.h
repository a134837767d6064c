#pragma once
#include <string_view>

namespace tovanel::hotkeys {

// Port: what the hotkeys show in the notification-area icon. The tool window binds it to its
// tray icon.
class TrayStatusPort {
 public:
  virtual ~TrayStatusPort() = default;
  // Index into the tray's image list: 0 coloured (active), 1 grey (paused).
  virtual void SetImage(int index) = 0;
  virtual void SetHint(std::string_view hint) = 0;  // UTF-8
};

}  // namespace tovanel::hotkeys
