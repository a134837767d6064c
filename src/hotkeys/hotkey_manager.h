#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/shortcut.h"
#include "hotkeys/hotkey_handles.h"
#include "hotkeys/hotkey_port.h"

namespace tovanel::hotkeys {

// One combination that the platform accepted, with the atom that identifies it. It owns the
// registration and the atom reference and gives both back when it goes.
class HotKeyEntry {
 public:
  HotKeyEntry(Shortcut shortcut, AtomReference atom, HotKeyRegistration registration)
      : shortcut_(shortcut), atom_(std::move(atom)), registration_(std::move(registration)) {}

  Shortcut shortcut() const { return shortcut_; }
  Atom atom() const { return atom_.get(); }

  // Unregisters first, then drops the atom reference (also what destruction does: members go
  // in reverse order).
  void Release() {
    registration_.Release();
    atom_.Release();
  }

 private:
  Shortcut shortcut_;
  AtomReference atom_;
  HotKeyRegistration registration_;
};

// The atom name that identifies a combination: the same combination always gets the same atom.
std::string HotKeyAtomName(Shortcut shortcut);
// Shortcut flags -> platform modifiers (Alt 1, Ctrl 2, Shift 4).
unsigned PlatformModifiersOf(Shortcut shortcut);
// A WM_HOTKEY lParam -> the combination it reports (the Windows-logo modifier is dropped).
Shortcut ShortcutFromHotKeyLParam(std::intptr_t lparam);

// Makes key combinations work system-wide: registers them with the platform for the target
// window, listens in front of that window's message handler and reports each press of a
// registered combination through on_hotkey_pressed.
class HotKeyManager final : private MessageHandler {
 public:
  explicit HotKeyManager(HotKeyPort& port);
  ~HotKeyManager();
  HotKeyManager(const HotKeyManager&) = delete;
  HotKeyManager& operator=(const HotKeyManager&) = delete;

  // Registers one combination; returns its atom, or 0 when the platform refuses (then nothing
  // of the attempt remains). No check against Entries: the platform refuses a combination that
  // is taken, by this program or any other.
  Atom RegisterShortcut(Shortcut shortcut);
  // Removes every registration, last first. An entry goes even when the platform fails to
  // unregister it.
  void UnregisterAll();
  // Removes the registrations of one combination (none when it is not registered); the others
  // stay as they are.
  void UnregisterShortcut(Shortcut shortcut);
  bool IsRegistered(Shortcut shortcut) const;

  const std::vector<HotKeyEntry>& Entries() const { return entries_; }

  // The combination pressed and the atom the platform reported for it.
  Event<Shortcut, Atom> on_hotkey_pressed;

 private:
  std::intptr_t Handle(const WindowMessage& message, PreviousHandler& previous) override;

  HotKeyPort& port_;
  std::vector<HotKeyEntry> entries_;
  HandlerInstallation handler_;  // last member: the first thing to go
};

}  // namespace tovanel::hotkeys
