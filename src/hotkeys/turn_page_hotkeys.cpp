#include "hotkeys/turn_page_hotkeys.h"

#include <string>

namespace tovanel::hotkeys {

TurnPageHotKeys::TurnPageHotKeys(TurnPageHotKeyControls controls, TurnPageHotKeyServices services)
    : controls_(controls), services_(std::move(services)) {
  controls_.HotKey11.hint = kNextFieldHint;
  controls_.HotKey22.hint = kPrevFieldHint;
  controls_.HotKey33.hint = kPauseFieldHint;
  controls_.spkey.visible = false;
  controls_.spkey.hint = kConfirmButtonHint;
  controls_.SpeedButton4.hint = kLampButtonHint;
  controls_.SpeedButton4.glyph = kActiveImage;
  controls_.N1.caption = kPauseMenuCaption;
  controls_.N1.checked = false;

  controls_.HotKey11.on_change.Attach([this] { HotKey11Change(); });
  controls_.HotKey22.on_change.Attach([this] { HotKey22Change(); });
  controls_.HotKey33.on_change.Attach([this] { HotKey33Change(); });
  controls_.spkey.on_click.Attach([this] { spkeyClick(); });
  controls_.N1.on_click.Attach([this] { N1Click(); });
  controls_.SpeedButton4.on_click.Attach([this] { SpeedButton4Click(); });
  services_.HotKeyManager1.on_hotkey_pressed.Attach(
      [this](Shortcut hotkey, Atom index) { HotKeyManager1HotKeyPressed(hotkey, index); });
}

TurnPageHotKeys::~TurnPageHotKeys() {
  services_.HotKeyManager1.on_hotkey_pressed.Detach();
  controls_.SpeedButton4.on_click.Detach();
  controls_.N1.on_click.Detach();
  controls_.spkey.on_click.Detach();
  controls_.HotKey33.on_change.Detach();
  controls_.HotKey22.on_change.Detach();
  controls_.HotKey11.on_change.Detach();
}

ui::HotKeyField& TurnPageHotKeys::FieldOf(Slot slot) const {
  switch (slot) {
    case kNext: return controls_.HotKey11;
    case kPrev: return controls_.HotKey22;
    default: return controls_.HotKey33;
  }
}

void TurnPageHotKeys::Notice(std::string_view text) {
  services_.message_box.Show(text, kNoticeCaption, MessageBoxPort::Buttons::kOk,
                             MessageBoxPort::Icon::kNone);
}

void TurnPageHotKeys::RegisterStoredShortcuts(std::string_view hk1, std::string_view hk2,
                                              std::string_view hk3) {
  HotKeyManager& manager = services_.HotKeyManager1;
  manager.UnregisterAll();
  const std::string_view texts[kSlots] = {hk1, hk2, hk3};
  for (int i = 0; i < kSlots; ++i) {
    const Slot slot = Slot(i);
    Shortcut value = 0;
    if (!texts[i].empty() && services_.ParseShortcut) value = services_.ParseShortcut(texts[i]);
    confirmed_[slot] = value;
    // Set without the change event: a loaded value needs no confirming.
    FieldOf(slot).SetValue(value, /*notify=*/false);
    if (value != 0) manager.RegisterShortcut(value);  // a refusal at start-up is silent
  }
}

void TurnPageHotKeys::spkeyClick() {
  // The fields' combinations, empty ones left out, must differ from each other.
  Shortcut values[kSlots];
  for (int i = 0; i < kSlots; ++i) values[i] = FieldOf(Slot(i)).value();
  for (int i = 0; i < kSlots; ++i)
    for (int j = i + 1; j < kSlots; ++j)
      if (values[i] != 0 && values[i] == values[j]) {
        Notice(kMustDifferText);
        return;
      }

  HotKeyManager& manager = services_.HotKeyManager1;
  manager.UnregisterAll();
  static constexpr std::string_view kRefused[kSlots] = {kNextRefusedText, kPrevRefusedText,
                                                       kPauseRefusedText};
  for (int i = 0; i < kSlots; ++i) {
    const Slot slot = Slot(i);
    if (values[i] != 0 && manager.RegisterShortcut(values[i]) == 0) {
      Notice(kRefused[i]);
      RestoreConfirmedFrom(slot);
      return;  // the confirm button stays for another try
    }
    confirmed_[slot] = values[i];
  }
  // The paused flag is neither read nor changed: all three now work, whatever the signals say.
  Notice(kConfirmedText);
  controls_.HotKey11.hint = kNextFieldHint;
  controls_.HotKey22.hint = kPrevFieldHint;
  controls_.HotKey33.hint = kPauseFieldHint;
  controls_.spkey.visible = false;
}

void TurnPageHotKeys::RestoreConfirmedFrom(Slot refused) {
  for (int i = refused; i < kSlots; ++i) {
    const Slot slot = Slot(i);
    if (confirmed_[slot] == 0) continue;
    if (paused() && slot != kPause) continue;
    services_.HotKeyManager1.RegisterShortcut(confirmed_[slot]);  // silent, as at start-up
  }
}

void TurnPageHotKeys::HotKeyManager1HotKeyPressed(Shortcut HotKey, Atom /*Index*/) {
  if (HotKey == 0) return;  // 0 is "no shortcut" and never matches
  // The first equal one wins: a stored file may hold one combination twice.
  if (HotKey == confirmed_[kNext]) {
    if (services_.TurnPage) services_.TurnPage(TurnDirection::kNext);
  } else if (HotKey == confirmed_[kPrev]) {
    if (services_.TurnPage) services_.TurnPage(TurnDirection::kPrevious);
  } else if (HotKey == confirmed_[kPause]) {
    TogglePause();
  }
}

void TurnPageHotKeys::TogglePause() {
  HotKeyManager& manager = services_.HotKeyManager1;
  controls_.N1.checked = !controls_.N1.checked;
  if (paused()) {
    manager.UnregisterAll();
    // Keep the pause key so that the same key activates again.
    if (confirmed_[kPause] != 0) manager.RegisterShortcut(confirmed_[kPause]);
    services_.tray.SetImage(kPausedImage);
    services_.tray.SetHint(kPausedTrayHint);
  } else {
    services_.tray.SetImage(kActiveImage);
    // Results ignored: the pause key, still registered from the paused state, is refused and
    // stays registered once.
    for (Shortcut shortcut : confirmed_)
      if (shortcut != 0) manager.RegisterShortcut(shortcut);
    services_.tray.SetHint(kActiveTrayHint);
  }
  controls_.SpeedButton4.glyph = paused() ? kPausedImage : kActiveImage;
}

}  // namespace tovanel::hotkeys
