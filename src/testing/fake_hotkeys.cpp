/*
 * Simulates the platform side of global hotkeys for one window: reference-counted atoms, a
 * system-wide map from each key combination to its holder, and a chain of message handlers in
 * front of the window procedure. Registrations made through the port and combinations taken by
 * other programs share that one map, so a combination has at most one holder. Press looks the
 * combination up and either builds a hotkey message and runs it through the chain or records the
 * key as going to the focused program. Every port call is logged in calls, including calls made to
 * fail.
 */
#include "testing/fake_hotkeys.h"

#include <algorithm>
#include <stdexcept>

namespace tovanel::testing {
namespace {

// The platform's own view of a combination, written out here rather than taken from the code
// under test so that a wrong mapping there shows.
std::pair<unsigned, std::uint8_t> CombinationOf(Shortcut shortcut) {
  // Turns the shortcut's flag bits into the platform modifier values (1 Alt, 2 Ctrl, 4 Shift):
  // 0x6041 becomes modifiers 6 with key code 0x41, and other bits above the low byte are dropped.
  unsigned modifiers = 0;
  if (shortcut & 0x8000) modifiers |= 1;  // Alt
  if (shortcut & 0x4000) modifiers |= 2;  // Ctrl
  if (shortcut & 0x2000) modifiers |= 4;  // Shift
  return {modifiers, std::uint8_t(shortcut & 0xFF)};
}

Shortcut ShortcutOf(unsigned modifiers, std::uint8_t key) {
  // The inverse of CombinationOf for the three modifiers: modifiers 6 with key 0x41 gives back
  // 0x6041.
  Shortcut shortcut = key;
  if (modifiers & 1) shortcut |= 0x8000;
  if (modifiers & 2) shortcut |= 0x4000;
  if (modifiers & 4) shortcut |= 0x2000;
  return shortcut;
}

}  // namespace

FakeHotKeyPlatform::Atom FakeHotKeyPlatform::AddAtom(std::string_view name) {
  calls.push_back("AddAtom " + std::string(name));
  // The call is logged even when it then fails.
  if (fail_atoms) return 0;
  // A name already present gets another reference and keeps its atom, so adding the same name
  // twice needs two DeleteAtom calls to remove it.
  for (auto& [atom, record] : atoms_)
    if (record.name == name) {
      ++record.references;
      return atom;
    }
  // New atoms count up from 0xC000.
  Atom atom = next_atom_++;
  atoms_[atom] = {std::string(name), 1};
  return atom;
}

void FakeHotKeyPlatform::DeleteAtom(Atom atom) {
  calls.push_back("DeleteAtom " + std::to_string(atom));
  auto it = atoms_.find(atom);
  if (it == atoms_.end()) throw std::logic_error("DeleteAtom of an atom that does not exist");
  // The entry stays until its last reference is deleted.
  if (--it->second.references == 0) atoms_.erase(it);
}

bool FakeHotKeyPlatform::RegisterHotKey(Atom id, unsigned modifiers, std::uint8_t key_code) {
  calls.push_back("Register " + std::to_string(id) + " " + std::to_string(modifiers) + " " +
                  std::to_string(key_code));
  const Combination combination{modifiers, key_code};
  // Fails whoever holds the combination, including this window registering it again; reuse of the
  // identifier is not checked.
  if (taken_.count(combination)) return false;  // ERROR_HOTKEY_ALREADY_REGISTERED
  taken_[combination] = {id, true};
  return true;
}

bool FakeHotKeyPlatform::UnregisterHotKey(Atom id) {
  calls.push_back("Unregister " + std::to_string(id));
  if (fail_unregister) return false;
  // Only this window's entries match, so an entry held by another program under id 0 is never
  // removed here.
  for (auto it = taken_.begin(); it != taken_.end(); ++it)
    if (it->second.this_window && it->second.id == id) {
      taken_.erase(it);
      return true;
    }
  return false;
}

bool FakeHotKeyPlatform::InstallHandler(hotkeys::MessageHandler& handler) {
  calls.push_back("InstallHandler");
  if (fail_install) return false;
  // The newest handler goes to the back, which Deliver reaches first.
  chain_.push_back(&handler);
  return true;
}

void FakeHotKeyPlatform::RemoveHandler(hotkeys::MessageHandler& handler) {
  calls.push_back("RemoveHandler");
  auto it = std::find(chain_.begin(), chain_.end(), &handler);
  if (it == chain_.end()) throw std::logic_error("RemoveHandler of a handler not installed");
  chain_.erase(it);
}

void FakeHotKeyPlatform::TakenByOtherProgram(Shortcut shortcut) {
  // Overwrites whatever held the combination, including a registration of this window.
  taken_[CombinationOf(shortcut)] = {0, false};
}

void FakeHotKeyPlatform::ReleasedByOtherProgram(Shortcut shortcut) {
  auto it = taken_.find(CombinationOf(shortcut));
  // A registration of this window stays in place.
  if (it != taken_.end() && !it->second.this_window) taken_.erase(it);
}

bool FakeHotKeyPlatform::Press(Shortcut shortcut) {
  const Combination combination = CombinationOf(shortcut);
  auto it = taken_.find(combination);
  // A combination held by another program also goes to the focused program.
  if (it == taken_.end() || !it->second.this_window) {
    focused_program_keys.push_back(shortcut);
    return false;
  }
  // The key code goes in the high word and the modifiers in the low word: modifiers 2 with key
  // 0x41 give 0x00410002.
  const auto lparam = std::intptr_t((std::uintptr_t(combination.second) << 16) |
                                    std::uintptr_t(combination.first));
  Deliver({hotkeys::kHotKeyMessage, it->second.id, lparam});
  return true;
}

std::intptr_t FakeHotKeyPlatform::Deliver(const hotkeys::WindowMessage& message) {
  // Starts at the handler installed last.
  return PassFrom(chain_.size(), message);
}

std::intptr_t FakeHotKeyPlatform::PassFrom(std::size_t position,
                                           const hotkeys::WindowMessage& message) {
  // Position 0 lies past every handler; the window procedure records the message and answers with
  // window_procedure_result.
  if (position == 0) {
    window_procedure_received.push_back(message);
    return window_procedure_result;
  }
  // Each handler receives an object that continues the chain one step further back. With handlers
  // A and then B installed, B runs first, its Pass reaches A, and A's Pass reaches the window
  // procedure.
  struct Behind final : hotkeys::PreviousHandler {
    FakeHotKeyPlatform* platform;
    std::size_t position;
    std::intptr_t Pass(const hotkeys::WindowMessage& m) override {
      return platform->PassFrom(position, m);
    }
  } behind;
  behind.platform = this;
  behind.position = position - 1;
  return chain_[position - 1]->Handle(message, behind);
}

std::map<Shortcut, FakeHotKeyPlatform::Atom> FakeHotKeyPlatform::registered() const {
  // Rebuilt from the combination map on each call, leaving out entries held by other programs.
  std::map<Shortcut, Atom> result;
  for (const auto& [combination, registration] : taken_)
    if (registration.this_window)
      result[ShortcutOf(combination.first, combination.second)] = registration.id;
  return result;
}

int FakeHotKeyPlatform::AtomReferences(std::string_view name) const {
  // A linear search by name; the first record with that name answers.
  for (const auto& [atom, record] : atoms_)
    if (record.name == name) return record.references;
  return 0;
}

FakeHotKeyPlatform::Atom FakeHotKeyPlatform::AtomOf(std::string_view name) const {
  for (const auto& [atom, record] : atoms_)
    if (record.name == name) return atom;
  return 0;
}

}  // namespace tovanel::testing
