#pragma once
#include <array>
#include <functional>
#include <string_view>

#include "app/controls.h"
#include "base/message_box.h"
#include "base/shortcut.h"
#include "base/turn_direction.h"
#include "hotkeys/hotkey_manager.h"
#include "hotkeys/tray_status.h"

namespace tovanel::hotkeys {

// The three hotkeys of page turning, each 0 for none.
struct TurnPageShortcuts {
  Shortcut next = 0;
  Shortcut previous = 0;
  Shortcut pause = 0;  // pauses and activates the other two
  bool operator==(const TurnPageShortcuts&) const = default;
};

// Texts the user sees.
inline constexpr std::string_view kNoticeCaption = "提示";
inline constexpr std::string_view kMustDifferText = "快捷键应不相同";
inline constexpr std::string_view kNextRefusedText = "下一页热键设置失败，请换用其它热键!";
inline constexpr std::string_view kPrevRefusedText = "上一页热键设置失败，请换用其它热键!";
inline constexpr std::string_view kPauseRefusedText =
    "暂停与激活换页功能热键设置失败，请换用其它热键!";
inline constexpr std::string_view kConfirmedText = "设置成功!";
inline constexpr std::string_view kStartTrayHint = "Tovanel";  // the tray icon's hint at start
inline constexpr std::string_view kActiveTrayHint = "Tovanel:换页热键有效";
inline constexpr std::string_view kPausedTrayHint = "Tovanel:换页热键无效";
inline constexpr std::string_view kPauseMenuCaption = "暂停翻页热键";
inline constexpr std::string_view kNextFieldHint =
    "请在键盘按组合键，如a,Ctrl,Alt及其它任意键,修改时请先暂停热键";
inline constexpr std::string_view kPrevFieldHint =
    "请在键盘按组合键，如s,Ctrl,Alt及其它任意键,修改时请先暂停热键";
inline constexpr std::string_view kPauseFieldHint = "建议使用ctrl+Q组合来暂停与激活换页热键";
inline constexpr std::string_view kConfirmButtonHint = "确认快捷键";
inline constexpr std::string_view kLampButtonHint = "激活与暂停热键";
inline constexpr int kActiveImage = 0;  // tray image and lamp glyph
inline constexpr int kPausedImage = 1;

// The tool window's controls that belong to the hotkeys.
struct TurnPageHotKeyControls {
  ui::HotKeyField& HotKey11;  // next page
  ui::HotKeyField& HotKey22;  // previous page
  ui::HotKeyField& HotKey33;  // pause/activate
  ui::Button& spkey;          // confirm, shown once a field changes
  ui::Button& SpeedButton4;   // the state lamp in the top bar
  ui::MenuItem& N1;           // tray menu "pause"; its check mark is the paused flag
};

struct TurnPageHotKeyServices {
  HotKeyManager& HotKeyManager1;
  MessageBoxPort& message_box;
  TrayStatusPort& tray;
  std::function<void(TurnDirection)> TurnPage;
  // The settings file's shortcut notation -> Shortcut (0 when not recognised).
  std::function<Shortcut(std::string_view)> ParseShortcut;
};

// The three global hotkeys of the tool window: next page, previous page and pause/activate.
// Holds the confirmed shortcuts (what presses are matched against and what the settings save),
// registers them, turns presses into page turns or a pause toggle and shows the paused or active
// state. Attaches itself to the controls' events and the hotkey component's event while it lives.
class TurnPageHotKeys {
 public:
  TurnPageHotKeys(TurnPageHotKeyControls controls, TurnPageHotKeyServices services);
  ~TurnPageHotKeys();
  TurnPageHotKeys(const TurnPageHotKeys&) = delete;
  TurnPageHotKeys& operator=(const TurnPageHotKeys&) = delete;

  // Start-up: the stored texts of "hk1", "hk2", "hk3". Refusals are silent; every recognised
  // combination is held, shown and saved whether or not the platform took it.
  void RegisterStoredShortcuts(std::string_view hk1, std::string_view hk2, std::string_view hk3);

  Shortcut NextShortcut() const { return confirmed_[kNext]; }
  Shortcut PrevShortcut() const { return confirmed_[kPrev]; }
  Shortcut PauseShortcut() const { return confirmed_[kPause]; }
  TurnPageShortcuts confirmed() const { return {NextShortcut(), PrevShortcut(), PauseShortcut()}; }
  bool paused() const { return controls_.N1.checked; }

  // Event handlers, named after their controls.
  void HotKey11Change() { ShowConfirmButton(); }
  void HotKey22Change() { ShowConfirmButton(); }
  void HotKey33Change() { ShowConfirmButton(); }
  void spkeyClick();
  void HotKeyManager1HotKeyPressed(Shortcut HotKey, Atom Index);
  void N1Click() { TogglePause(); }
  void SpeedButton4Click() { TogglePause(); }

  // Pauses when active, activates when paused: the tray menu item, the lamp button and the
  // pause hotkey all run this.
  void TogglePause();

 private:
  enum Slot { kNext, kPrev, kPause, kSlots };

  void ShowConfirmButton() { controls_.spkey.visible = true; }
  void Notice(std::string_view text);
  ui::HotKeyField& FieldOf(Slot slot) const;
  // After confirm stopped at a refused slot: the slots from there on still hold their previous
  // combinations, which UnregisterAll took away. Register them again (only the pause one while
  // paused) so that what the window shows and the settings save is what works.
  void RestoreConfirmedFrom(Slot refused);

  TurnPageHotKeyControls controls_;
  TurnPageHotKeyServices services_;
  std::array<Shortcut, kSlots> confirmed_{};
};

}  // namespace tovanel::hotkeys
