#pragma once
#include <functional>

#include "base/shortcut.h"
#include "base/turn_direction.h"
#include "hotkeys/hotkey_manager.h"

namespace tovanel::hotkeys {

// The three hotkeys of page turning, each 0 for none.
struct TurnPageShortcuts {
  Shortcut next = 0;
  Shortcut previous = 0;
  Shortcut pause = 0;  // pauses and activates the other two
  bool operator==(const TurnPageShortcuts&) const = default;
};

enum class HotKeySlot { kNext, kPrevious, kPause };

// What confirming three combinations came to.
struct ConfirmOutcome {
  enum class Result {
    kConfirmed,  // all three are held and registered
    kDuplicate,  // two non-empty ones were equal: nothing changed
    kRefused,    // the platform refused one: see `refused`
  };
  Result result = Result::kConfirmed;
  HotKeySlot refused = HotKeySlot::kNext;  // with kRefused, the slot the platform refused
  bool operator==(const ConfirmOutcome&) const = default;
};

// Which of the hotkeys are held.
enum class TurnKeysState {
  kActive,             // all of them
  kPaused,             // the pause key only, until it is pressed again
  kWaitingForBrowser,  // the pause key only, until the browser comes to the front
};

// The three global hotkeys of page turning: next page, previous page and pause/activate. Holds
// the confirmed shortcuts (what presses are matched against and what the settings save) and the
// paused state, registers them through the hotkey component, and turns presses into page turns
// or a pause toggle. Attached to the hotkey component's event while it lives.
//
// With "only while the browser is in front" on, the two turn keys are held only while the
// foreground window belongs to the chosen browser (the caller reports each change), so that the
// same plain key types its letter everywhere else. The pause key stays global either way.
class TurnPageHotKeys {
 public:
  struct Actions {
    std::function<void(TurnDirection)> turn_page;    // a page-turn hotkey was pressed
    std::function<void(bool paused)> pause_changed;  // after every toggle, whatever started it
    // The turn keys came or went with the browser in front (not with a pause toggle).
    std::function<void(TurnKeysState)> front_changed;
  };

  TurnPageHotKeys(HotKeyManager& manager, Actions actions);
  ~TurnPageHotKeys();
  TurnPageHotKeys(const TurnPageHotKeys&) = delete;
  TurnPageHotKeys& operator=(const TurnPageHotKeys&) = delete;

  // Start-up: the stored shortcuts are held and registered (the turn keys only where they are
  // wanted). Refusals are silent: every stored combination is held and saved whether or not the
  // platform took it.
  void RegisterStoredShortcuts(const TurnPageShortcuts& stored);

  // The confirm button: the combinations, empty ones left out, must differ from each other;
  // then all registrations go and the three are registered in slot order. A refusal stops there:
  // the slots before it hold the new combinations, the others keep theirs. The paused state is
  // neither read nor changed: after a confirmation all three work, paused or not (with the
  // option on, the turn keys are then let go again while paused or while the browser is not in
  // front: registering them was the test of whether the platform takes them).
  ConfirmOutcome Confirm(const TurnPageShortcuts& typed);

  // Pauses when active, activates when paused: the tray menu item, the lamp button and the pause
  // hotkey all run this. Paused, only the pause hotkey stays registered (so that the same key
  // activates again). Activating registers the turn keys only where they are wanted (the
  // browser in front, with the option on).
  void TogglePause();

  // The option: the turn keys are held only while the browser is in front. Switching it
  // registers or unregisters them at once by the browser's last reported place.
  void SetOnlyWithBrowserInFront(bool on);
  // The foreground window changed: it belongs to the browser or it does not. Entering
  // registers the turn keys (unless paused), leaving unregisters them; the pause key stays.
  void SetBrowserInFront(bool in_front);
  bool only_with_browser_in_front() const { return only_in_front_; }
  TurnKeysState state() const;

  // The hotkey component reported a press (`index`, the platform's identifier, is not used).
  // The first confirmed shortcut equal to it acts; 0 never matches.
  void OnHotKeyPressed(Shortcut pressed, Atom index);

  const TurnPageShortcuts& confirmed() const { return confirmed_; }
  bool paused() const { return paused_; }

 private:
  // After confirm stopped at a refused slot: the slots from there on still hold their previous
  // combinations, which UnregisterAll took away. Register them again (only the pause one while
  // paused) so that what the window shows and the settings save is what works.
  void RestoreConfirmedFrom(HotKeySlot refused);
  // Whether the turn keys belong registered now: not paused, and the browser in front when the
  // option asks for it.
  bool TurnKeysWanted() const { return !paused_ && (!only_in_front_ || browser_in_front_); }
  // Registers or unregisters the two turn keys to match TurnKeysWanted; the pause key is left
  // alone.
  void ApplyFront();

  HotKeyManager& manager_;
  Actions actions_;
  TurnPageShortcuts confirmed_;
  bool paused_ = false;  // the program starts active
  bool only_in_front_ = false;
  bool browser_in_front_ = false;
};

}  // namespace tovanel::hotkeys
