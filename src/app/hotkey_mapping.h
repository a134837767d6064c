#pragma once
#include <string_view>

#include "app/controls.h"
#include "app/tool_window_ports.h"
#include "base/message_box.h"
#include "hotkeys/turn_page_hotkeys.h"

// The turn-page hotkeys as the tool window shows them: the three key fields with their confirm
// button, the notices of a confirmation, and the signals of the paused or active state.
namespace tovanel::app {

// Notices of a confirmation: modal, OK only, no icon, captioned "提示" (notice).
inline constexpr std::string_view kNoticeCaption = "提示";
inline constexpr std::string_view kMustDifferText = "快捷键应不相同";
inline constexpr std::string_view kNextRefusedText = "下一页热键设置失败，请换用其它热键!";
inline constexpr std::string_view kPrevRefusedText = "上一页热键设置失败，请换用其它热键!";
inline constexpr std::string_view kPauseRefusedText =
    "暂停与激活换页功能热键设置失败，请换用其它热键!";
inline constexpr std::string_view kConfirmedText = "设置成功!";

// The state signals: tray hint, tray image and lamp glyph.
inline constexpr std::string_view kStartTrayHint = "Tovanel";  // the tray icon's hint at start
inline constexpr std::string_view kActiveTrayHint = "Tovanel:换页热键有效";
inline constexpr std::string_view kPausedTrayHint = "Tovanel:换页热键无效";
// With the turn keys only for the browser in front: held now, or waiting for it.
inline constexpr std::string_view kInFrontTrayHint = "Tovanel:浏览器在前台,换页热键有效";
inline constexpr std::string_view kWaitingTrayHint = "Tovanel:浏览器不在前台,换页热键待用";
inline constexpr int kActiveImage = 0;  // tray image and lamp glyph: coloured
inline constexpr int kPausedImage = 1;  // grey

// The tool window's controls that belong to the hotkeys. The window owns them; they must
// outlive the mapping.
struct HotKeyControls {
  ui::HotKeyField& next_field;
  ui::HotKeyField& previous_field;
  ui::HotKeyField& pause_field;
  ui::Button& confirm_button;     // shown once a field changes
  ui::Button& pause_lamp;         // the state lamp in the top bar; a click toggles
  ui::MenuItem& pause_menu_item;  // tray menu "pause": checked while paused; a click toggles
};

// Connects the controls to the turn-page hotkeys while it lives: a changed field shows the
// confirm button, the confirm button confirms the fields and shows what came of it, the lamp
// and the menu item toggle the pause, and every toggle (the pause hotkey's too, through
// ShowPauseState) shows the new state.
class HotKeyMapping {
 public:
  HotKeyMapping(HotKeyControls controls, hotkeys::TurnPageHotKeys& hotkeys,
                MessageBoxPort& message_box, TrayIconPort& tray);
  ~HotKeyMapping();
  HotKeyMapping(const HotKeyMapping&) = delete;
  HotKeyMapping& operator=(const HotKeyMapping&) = delete;

  // Start-up: the stored shortcuts are registered and shown in the fields; loading is no change
  // that needs confirming.
  void RegisterStoredShortcuts(const hotkeys::TurnPageShortcuts& stored);

  void OnFieldChanged() { controls_.confirm_button.visible = true; }
  // Confirms the fields' combinations and shows the notice; the button hides only when all
  // three were taken (it stays for another try otherwise). The fields keep what was typed.
  void OnConfirmClicked();
  // The tray image and hint, the menu item's check mark and the lamp's glyph.
  void ShowPauseState(bool paused);
  // The same for the hotkeys' state now, which with the turn keys only for the browser in front
  // also tells whether they are held at the moment (the tray hint says which).
  void ShowKeysState();

 private:
  void Notice(std::string_view text);

  HotKeyControls controls_;
  hotkeys::TurnPageHotKeys& hotkeys_;
  MessageBoxPort& message_box_;
  TrayIconPort& tray_;
};

}  // namespace tovanel::app
