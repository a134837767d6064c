/*
 * Connects the three hotkey fields, the confirm button, the top-bar lamp and the tray menu item to
 * the turn-page hotkeys for as long as a mapping lives. The constructor sets the starting signals
 * and attaches handlers that capture this. The destructor detaches them all again. Confirming
 * hands the three fields' values to the hotkeys object and turns its outcome into exactly one
 * notice. ShowPauseState and ShowKeysState only write signals: lamp glyph, menu check mark, tray
 * image and tray hint.
 */
#include "app/hotkey_mapping.h"

namespace tovanel::app {

HotKeyMapping::HotKeyMapping(HotKeyControls controls, hotkeys::TurnPageHotKeys& hotkeys,
                             MessageBoxPort& message_box, TrayIconPort& tray)
    : controls_(controls), hotkeys_(hotkeys), message_box_(message_box), tray_(tray) {
  // The button starts hidden, and only OnFieldChanged shows it.
  controls_.confirm_button.visible = false;
  controls_.pause_lamp.glyph = kActiveImage;
  // The check mark takes the hotkeys' paused flag as it stands at construction.
  controls_.pause_menu_item.checked = hotkeys_.paused();
  // All three fields share one handler, so any edit only reveals the button; nothing is registered
  // until confirm.
  for (ui::HotKeyField* field :
       {&controls_.next_field, &controls_.previous_field, &controls_.pause_field})
    field->on_change.Attach([this] { OnFieldChanged(); });
  controls_.confirm_button.on_click.Attach([this] { OnConfirmClicked(); });
  // These handlers only call TogglePause and change no signal themselves.
  controls_.pause_menu_item.on_click.Attach([this] { hotkeys_.TogglePause(); });
  controls_.pause_lamp.on_click.Attach([this] { hotkeys_.TogglePause(); });
}

// Detaches in the reverse order of attaching; every handler captures this, and the controls
// outlive the mapping.
HotKeyMapping::~HotKeyMapping() {
  controls_.pause_lamp.on_click.Detach();
  controls_.pause_menu_item.on_click.Detach();
  controls_.confirm_button.on_click.Detach();
  controls_.pause_field.on_change.Detach();
  controls_.previous_field.on_change.Detach();
  controls_.next_field.on_change.Detach();
}

void HotKeyMapping::RegisterStoredShortcuts(const hotkeys::TurnPageShortcuts& stored) {
  hotkeys_.RegisterStoredShortcuts(stored);
  // notify=false keeps on_change silent, so loading does not reveal the confirm button.
  controls_.next_field.SetValue(stored.next, /*notify=*/false);
  controls_.previous_field.SetValue(stored.previous, /*notify=*/false);
  controls_.pause_field.SetValue(stored.pause, /*notify=*/false);
}

void HotKeyMapping::Notice(std::string_view text) {
  message_box_.Show(text, kNoticeCaption, MessageBoxPort::Buttons::kOk,
                    MessageBoxPort::Icon::kNone);
}

void HotKeyMapping::OnConfirmClicked() {
  using Result = hotkeys::ConfirmOutcome::Result;
  const hotkeys::ConfirmOutcome outcome =
      hotkeys_.Confirm({controls_.next_field.value(), controls_.previous_field.value(),
                        controls_.pause_field.value()});
  switch (outcome.result) {
    // Returns with the button still visible, so the user can correct the fields and try again.
    case Result::kDuplicate:
      Notice(kMustDifferText);
      return;
    case Result::kRefused:
      // The outcome names the one slot that was refused, and each slot has its own notice; the
      // button stays visible.
      switch (outcome.refused) {
        case hotkeys::HotKeySlot::kNext:
          Notice(kNextRefusedText);
          break;
        case hotkeys::HotKeySlot::kPrevious:
          Notice(kPrevRefusedText);
          break;
        case hotkeys::HotKeySlot::kPause:
          Notice(kPauseRefusedText);
          break;
      }
      return;
    case Result::kConfirmed:
      Notice(kConfirmedText);
      // Only a full confirmation hides the button.
      controls_.confirm_button.visible = false;
      return;
  }
}

void HotKeyMapping::ShowKeysState() {
  const hotkeys::TurnKeysState state = hotkeys_.state();
  ShowPauseState(state == hotkeys::TurnKeysState::kPaused);
  // Overwrites the hint that ShowPauseState just set, but only with the browser-in-front
  // restriction and while not paused. For example, kActive gives the in-front hint, and any other
  // unpaused state gives the waiting hint.
  if (!hotkeys_.only_with_browser_in_front() || state == hotkeys::TurnKeysState::kPaused) return;
  tray_.SetHint(state == hotkeys::TurnKeysState::kActive ? kInFrontTrayHint : kWaitingTrayHint);
}

// One flag drives four signals. For example, true gives image 1 on both the tray and the lamp, a
// checked item and the paused hint.
void HotKeyMapping::ShowPauseState(bool paused) {
  controls_.pause_menu_item.checked = paused;
  tray_.SetImage(paused ? kPausedImage : kActiveImage);
  tray_.SetHint(paused ? kPausedTrayHint : kActiveTrayHint);
  controls_.pause_lamp.glyph = paused ? kPausedImage : kActiveImage;
}

}  // namespace tovanel::app
