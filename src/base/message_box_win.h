#pragma once
#include <windows.h>

#include "base/message_box.h"

namespace tovanel {

// MessageBoxW owned by `owner` (may be null).
class WinMessageBox final : public MessageBoxPort {
 public:
  explicit WinMessageBox(HWND owner = nullptr) : owner_(owner) {}
  void SetOwner(HWND owner) { owner_ = owner; }
  Answer Show(std::string_view text, std::string_view caption, Buttons buttons,
              Icon icon) override;

 private:
  HWND owner_;
};

}  // namespace tovanel
