#pragma once
#include <cstdint>
#include <string_view>
#include <utility>

#include "hotkeys/hotkey_port.h"

// Owners of the hotkey port's resources: each releases what it holds when it goes, so no atom
// reference, registration or hooked handler outlives its owner.
namespace tovanel::hotkeys {

// One reference to a global atom.
class AtomReference {
 public:
  AtomReference() = default;
  // Adds a reference to the named atom; empty when the platform gives none.
  static AtomReference Add(HotKeyPort& port, std::string_view name);

  AtomReference(AtomReference&& other) noexcept { *this = std::move(other); }
  AtomReference& operator=(AtomReference&& other) noexcept;
  ~AtomReference() { Release(); }

  Atom get() const { return atom_; }
  explicit operator bool() const { return atom_ != 0; }
  void Release();

 private:
  AtomReference(HotKeyPort& port, Atom atom) : port_(&port), atom_(atom) {}
  HotKeyPort* port_ = nullptr;
  Atom atom_ = 0;
};

// One hotkey registered for the target window.
class HotKeyRegistration {
 public:
  HotKeyRegistration() = default;
  // Empty when the platform refuses.
  static HotKeyRegistration Register(HotKeyPort& port, Atom id, unsigned modifiers,
                                     std::uint8_t key_code);

  HotKeyRegistration(HotKeyRegistration&& other) noexcept { *this = std::move(other); }
  HotKeyRegistration& operator=(HotKeyRegistration&& other) noexcept;
  ~HotKeyRegistration() { Release(); }

  explicit operator bool() const { return port_ != nullptr; }
  // Unregisters; the registration is gone from here on whatever the platform says.
  void Release();

 private:
  HotKeyRegistration(HotKeyPort& port, Atom id) : port_(&port), id_(id) {}
  HotKeyPort* port_ = nullptr;
  Atom id_ = 0;
};

// A message handler installed in front of the target window's handler chain.
class HandlerInstallation {
 public:
  HandlerInstallation() = default;
  // Empty when the platform refuses.
  static HandlerInstallation Install(HotKeyPort& port, MessageHandler& handler);

  HandlerInstallation(HandlerInstallation&& other) noexcept { *this = std::move(other); }
  HandlerInstallation& operator=(HandlerInstallation&& other) noexcept;
  ~HandlerInstallation() { Release(); }

  explicit operator bool() const { return port_ != nullptr; }
  void Release();

 private:
  HandlerInstallation(HotKeyPort& port, MessageHandler& handler)
      : port_(&port), handler_(&handler) {}
  HotKeyPort* port_ = nullptr;
  MessageHandler* handler_ = nullptr;
};

}  // namespace tovanel::hotkeys
