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
  for (HotKeySlot slot : kSlots)
    if (Shortcut value = At(stored, slot)) manager_.RegisterShortcut(value);  // refusals: silent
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
}

void TurnPageHotKeys::OnHotKeyPressed(Shortcut pressed, Atom /*index*/) {
  if (pressed == 0) return;  // 0 is "no shortcut" and never matches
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
    for (HotKeySlot slot : kSlots)
      if (Shortcut value = At(confirmed_, slot)) manager_.RegisterShortcut(value);
  }
  if (actions_.pause_changed) actions_.pause_changed(paused_);
}

}  // namespace tovanel::hotkeys
