/*
 * Each factory hands back an owner only when the port accepts, otherwise an empty one. Moves go
 * through the assignment operators: the target first releases what it holds, then takes the
 * source's resource and leaves the source empty, so exactly one owner gives it back. Release
 * clears the owner, so a second call or the destructor does nothing more.
 */
#include "hotkeys/hotkey_handles.h"

namespace tovanel::hotkeys {

AtomReference AtomReference::Add(HotKeyPort& port, std::string_view name) {
  Atom atom = port.AddAtom(name);
  if (atom == 0) return {};
  return AtomReference(port, atom);
}

AtomReference& AtomReference::operator=(AtomReference&& other) noexcept {
  // Without this check a self-move would release the resource and then take back the emptied
  // fields.
  if (this != &other) {
    Release();
    port_ = std::exchange(other.port_, nullptr);
    atom_ = std::exchange(other.atom_, 0);
  }
  return *this;
}

void AtomReference::Release() {
  if (port_ && atom_ != 0) port_->DeleteAtom(atom_);
  port_ = nullptr;
  atom_ = 0;
}

HotKeyRegistration HotKeyRegistration::Register(HotKeyPort& port, Atom id, unsigned modifiers,
                                                std::uint8_t key_code) {
  if (!port.RegisterHotKey(id, modifiers, key_code)) return {};
  return HotKeyRegistration(port, id);
}

HotKeyRegistration& HotKeyRegistration::operator=(HotKeyRegistration&& other) noexcept {
  if (this != &other) {
    Release();
    port_ = std::exchange(other.port_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void HotKeyRegistration::Release() {
  // The unregister result is ignored; the fields are cleared anyway.
  if (port_) port_->UnregisterHotKey(id_);
  port_ = nullptr;
  id_ = 0;
}

HandlerInstallation HandlerInstallation::Install(HotKeyPort& port, MessageHandler& handler) {
  if (!port.InstallHandler(handler)) return {};
  return HandlerInstallation(port, handler);
}

HandlerInstallation& HandlerInstallation::operator=(HandlerInstallation&& other) noexcept {
  if (this != &other) {
    Release();
    port_ = std::exchange(other.port_, nullptr);
    handler_ = std::exchange(other.handler_, nullptr);
  }
  return *this;
}

void HandlerInstallation::Release() {
  // Only the private constructor sets port_, always together with handler_, so the dereference has
  // a target.
  if (port_) port_->RemoveHandler(*handler_);
  port_ = nullptr;
  handler_ = nullptr;
}

}  // namespace tovanel::hotkeys
