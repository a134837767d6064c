#include "hotkeys/hotkey_manager.h"

#include <algorithm>

namespace tovanel::hotkeys {

std::string HotKeyAtomName(Shortcut shortcut) {
  return "HotKeyManagerHotKey" + std::to_string(unsigned{shortcut});
}

unsigned PlatformModifiersOf(Shortcut shortcut) {
  unsigned modifiers = 0;
  if (shortcut & kAltFlag) modifiers |= kModAlt;
  if (shortcut & kCtrlFlag) modifiers |= kModControl;
  if (shortcut & kShiftFlag) modifiers |= kModShift;
  return modifiers;
}

Shortcut ShortcutFromHotKeyLParam(std::intptr_t lparam) {
  const auto bits = static_cast<std::uintptr_t>(lparam);
  const unsigned modifiers = bits & 0xFFFF;
  const unsigned key = (bits >> 16) & 0xFFFF;
  unsigned shortcut = 0;
  if (modifiers & kModShift) shortcut += kShiftFlag;
  if (modifiers & kModControl) shortcut += kCtrlFlag;
  if (modifiers & kModAlt) shortcut += kAltFlag;
  shortcut += key;
  return static_cast<Shortcut>(shortcut);
}

HotKeyManager::HotKeyManager(HotKeyPort& port)
    : port_(port), handler_(HandlerInstallation::Install(port, *this)) {}

HotKeyManager::~HotKeyManager() {
  UnregisterAll();
  handler_.Release();
}

Atom HotKeyManager::RegisterShortcut(Shortcut shortcut) {
  AtomReference atom = AtomReference::Add(port_, HotKeyAtomName(shortcut));
  // Without an atom there is no identifier to register under: treat it as a refusal.
  if (!atom) return 0;
  HotKeyRegistration registration = HotKeyRegistration::Register(
      port_, atom.get(), PlatformModifiersOf(shortcut), KeyCodeOf(shortcut));
  if (!registration) return 0;  // `atom` gives its reference back on the way out
  const Atom id = atom.get();
  entries_.emplace_back(shortcut, std::move(atom), std::move(registration));
  return id;
}

void HotKeyManager::UnregisterAll() {
  while (!entries_.empty()) {
    entries_.back().Release();
    entries_.pop_back();
  }
}

void HotKeyManager::UnregisterShortcut(Shortcut shortcut) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->shortcut() == shortcut) {
      it->Release();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

bool HotKeyManager::IsRegistered(Shortcut shortcut) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const HotKeyEntry& e) { return e.shortcut() == shortcut; });
}

std::intptr_t HotKeyManager::Handle(const WindowMessage& message, PreviousHandler& previous) {
  if (message.id == kHotKeyMessage && on_hotkey_pressed.attached()) {
    const Shortcut pressed = ShortcutFromHotKeyLParam(message.lparam);
    const bool known = IsRegistered(pressed);
    // Entries hold each combination at most once (the platform refuses a second registration),
    // so one event per press. It is raised after the search: its handler may re-register.
    if (known) on_hotkey_pressed.Raise(pressed, static_cast<Atom>(message.wparam & 0xFFFF));
  }
  return previous.Pass(message);
}

}  // namespace tovanel::hotkeys
