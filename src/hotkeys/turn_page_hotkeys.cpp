#include "hotkeys/turn_page_hotkeys.h"

#include <array>

namespace tovanel::hotkeys {

namespace {

constexpr std::array<HotKeySlot, 3> kSlots = {HotKeySlot::kNext, HotKeySlot::kPrevious,
                                              HotKeySlot::kPause};

// The shortcut of a slot; `Shortcuts` is TurnPageShortcuts, const or not.
template <typename Shortcuts>
auto& At(Shortcuts& shortcuts, HotKeySlot slot) {
  switch (slot) {
    case HotKeySlot::kNext:
      return shortcuts.next;
    case HotKeySlot::kPrevious:
      return shortcuts.previous;
    default:
      return shortcuts.pause;
  }
}

}  // namespace

TurnPageHotKeys::TurnPageHotKeys(HotKeyManager& manager, Actions actions)
    : manager_(manager), actions_(std::move(actions)) {
  manager_.on_hotkey_pressed.Attach(
      [this](Shortcut pressed, Atom index) { OnHotKeyPressed(pressed, index); });
}

TurnPageHotKeys::~TurnPageHotKeys() {
  manager_.on_hotkey_pressed.Detach();
}

void TurnPageHotKeys::RegisterStoredShortcuts(const TurnPageShortcuts& stored) {
  manager_.UnregisterAll();
  confirmed_ = stored;
  for (HotKeySlot slot : kSlots) {
    if (slot != HotKeySlot::kPause && !TurnKeysWanted()) continue;
    if (Shortcut value = At(stored, slot)) manager_.RegisterShortcut(value);  // refusals: silent
  }
}

ConfirmOutcome TurnPageHotKeys::Confirm(const TurnPageShortcuts& typed) {
  for (size_t i = 0; i < kSlots.size(); ++i)
    for (size_t j = i + 1; j < kSlots.size(); ++j)
      if (At(typed, kSlots[i]) != 0 && At(typed, kSlots[i]) == At(typed, kSlots[j]))
        return {ConfirmOutcome::Result::kDuplicate};

  manager_.UnregisterAll();
  for (HotKeySlot slot : kSlots) {
    const Shortcut value = At(typed, slot);
    if (value != 0 && manager_.RegisterShortcut(value) == 0) {
      RestoreConfirmedFrom(slot);
      return {ConfirmOutcome::Result::kRefused, slot};
    }
    At(confirmed_, slot) = value;
  }
  if (only_in_front_) ApplyFront();
  return {ConfirmOutcome::Result::kConfirmed};
}

void TurnPageHotKeys::RestoreConfirmedFrom(HotKeySlot refused) {
  for (HotKeySlot slot : kSlots) {
    if (slot < refused) continue;
    const Shortcut value = At(confirmed_, slot);
    if (value == 0) continue;
    if (paused_ && slot != HotKeySlot::kPause) continue;
    manager_.RegisterShortcut(value);  // silent, as at start-up
  }
  if (only_in_front_) ApplyFront();
}

void TurnPageHotKeys::SetOnlyWithBrowserInFront(bool on) {
  if (on == only_in_front_) return;
  const TurnKeysState before = state();
  only_in_front_ = on;
  ApplyFront();
  if (actions_.front_changed && state() != before) actions_.front_changed(state());
}

void TurnPageHotKeys::SetBrowserInFront(bool in_front) {
  if (in_front == browser_in_front_) return;
  const TurnKeysState before = state();
  browser_in_front_ = in_front;
  if (!only_in_front_) return;
  ApplyFront();
  if (actions_.front_changed && state() != before) actions_.front_changed(state());
}

TurnKeysState TurnPageHotKeys::state() const {
  if (paused_) return TurnKeysState::kPaused;
  return TurnKeysWanted() ? TurnKeysState::kActive : TurnKeysState::kWaitingForBrowser;
}

void TurnPageHotKeys::ApplyFront() {
  const bool wanted = TurnKeysWanted();
  for (Shortcut value : {confirmed_.next, confirmed_.previous}) {
    // A turn key equal to the pause key (a stored file may hold one combination twice) is the
    // pause key's registration: it stays.
    if (value == 0 || value == confirmed_.pause) continue;
    if (wanted && !manager_.IsRegistered(value))
      manager_.RegisterShortcut(value);  // a refusal is silent, as at start-up
    else if (!wanted && manager_.IsRegistered(value))
      manager_.UnregisterShortcut(value);
  }
}

void TurnPageHotKeys::OnHotKeyPressed(Shortcut pressed, Atom /*index*/) {
  if (pressed == 0) return;  // 0 is "no shortcut" and never matches
  // A turn key's press that the platform queued just before the browser left the front is
  // not acted on: the key already belongs to the window in front.
  if (only_in_front_ && !browser_in_front_ && pressed != confirmed_.pause) return;
  // The first equal one wins: a stored file may hold one combination twice.
  if (pressed == confirmed_.next) {
    if (actions_.turn_page) actions_.turn_page(TurnDirection::kNext);
  } else if (pressed == confirmed_.previous) {
    if (actions_.turn_page) actions_.turn_page(TurnDirection::kPrevious);
  } else if (pressed == confirmed_.pause) {
    TogglePause();
  }
}

void TurnPageHotKeys::TogglePause() {
  paused_ = !paused_;
  if (paused_) {
    manager_.UnregisterAll();
    // Keep the pause key so that the same key activates again.
    if (confirmed_.pause != 0) manager_.RegisterShortcut(confirmed_.pause);
  } else {
    // Results ignored: the pause key, still registered from the paused state, is refused and
    // stays registered once.
    for (HotKeySlot slot : kSlots) {
      if (slot != HotKeySlot::kPause && !TurnKeysWanted()) continue;
      if (Shortcut value = At(confirmed_, slot)) manager_.RegisterShortcut(value);
    }
  }
  if (actions_.pause_changed) actions_.pause_changed(paused_);
}

}  // namespace tovanel::hotkeys
