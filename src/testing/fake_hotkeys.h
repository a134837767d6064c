#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/shortcut.h"
#include "hotkeys/hotkey_port.h"

namespace tovanel::testing {

// A simulated platform for one target window: a global atom table with reference counts, the
// system-wide set of taken key combinations (other programs can hold some), the window's chain
// of message handlers ending in its own procedure, and a keyboard that delivers WM_HOTKEY for a
// combination registered by this window or hands the key to the focused program otherwise.
class FakeHotKeyPlatform final : public hotkeys::HotKeyPort {
 public:
  using Atom = hotkeys::Atom;

  // --- the port
  Atom AddAtom(std::string_view name) override;
  void DeleteAtom(Atom atom) override;
  bool RegisterHotKey(Atom id, unsigned modifiers, std::uint8_t key_code) override;
  bool UnregisterHotKey(Atom id) override;
  bool InstallHandler(hotkeys::MessageHandler& handler) override;
  void RemoveHandler(hotkeys::MessageHandler& handler) override;

  // --- the scenario
  // Another program holds (or lets go of) a combination.
  void TakenByOtherProgram(Shortcut shortcut);
  void ReleasedByOtherProgram(Shortcut shortcut);
  bool fail_atoms = false;       // AddAtom gives 0
  bool fail_unregister = false;  // UnregisterHotKey reports failure and keeps the hotkey
  bool fail_install = false;     // InstallHandler refuses

  // The user presses a combination. True when it came to this window as WM_HOTKEY; false when
  // it went to the focused program (recorded in focused_program_keys).
  bool Press(Shortcut shortcut);
  // Sends any message through the window's handler chain; returns the chain's result.
  std::intptr_t Deliver(const hotkeys::WindowMessage& message);

  // --- what can be observed
  // Combinations registered by this window, with their identifiers.
  std::map<Shortcut, Atom> registered() const;
  bool IsRegistered(Shortcut shortcut) const { return registered().count(shortcut) != 0; }
  // References held on the named atom (0 when it does not exist).
  int AtomReferences(std::string_view name) const;
  Atom AtomOf(std::string_view name) const;  // 0 when it does not exist
  int live_atoms() const { return int(atoms_.size()); }
  std::size_t handlers_installed() const { return chain_.size(); }

  std::vector<std::string> calls;  // "AddAtom <name>", "Register <id> <mods> <key>", ...
  std::vector<Shortcut> focused_program_keys;
  std::vector<hotkeys::WindowMessage> window_procedure_received;
  std::intptr_t window_procedure_result = 0x5150;

 private:
  struct AtomRecord {
    std::string name;
    int references = 0;
  };
  struct Registration {
    Atom id;          // 0: held by another program
    bool this_window;
  };
  using Combination = std::pair<unsigned, std::uint8_t>;  // platform modifiers, key code
  std::intptr_t PassFrom(std::size_t position, const hotkeys::WindowMessage& message);

  std::map<Atom, AtomRecord> atoms_;
  Atom next_atom_ = 0xC000;
  std::map<Combination, Registration> taken_;
  std::vector<hotkeys::MessageHandler*> chain_;  // back() is in front
};

}  // namespace tovanel::testing
