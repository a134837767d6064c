#pragma once
#include <windows.h>

#include "hotkeys/hotkey_port.h"

namespace tovanel::hotkeys {

// The hotkey port over user32, kernel32's global atom table and comctl32's window subclassing,
// for one target window: the application's hidden top-level window that owns the message loop.
// Handlers are chained with SetWindowSubclass, so a handler installed later sits in front and any
// of them can come off without unlinking the others.
class WinHotKeyPort final : public HotKeyPort {
 public:
  explicit WinHotKeyPort(HWND target) : target_(target) {}
  HWND target() const { return target_; }

  Atom AddAtom(std::string_view name) override;
  void DeleteAtom(Atom atom) override;
  bool RegisterHotKey(Atom id, unsigned modifiers, std::uint8_t key_code) override;
  bool UnregisterHotKey(Atom id) override;
  bool InstallHandler(MessageHandler& handler) override;
  void RemoveHandler(MessageHandler& handler) override;

 private:
  HWND target_;
};

}  // namespace tovanel::hotkeys
