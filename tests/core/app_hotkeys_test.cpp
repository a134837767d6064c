// The turn-page hotkeys as the tool window shows them: the key fields and their confirm button,
// the notices, and the paused or active state in the tray, the tray menu and the lamp.
#include "app/hotkey_mapping.h"

#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "app/settings_mapping.h"
#include "app/tool_window_controls.h"
#include "testing/fake_hotkeys.h"
#include "testing/fake_key_names.h"
#include "testing/fake_message_box.h"
#include "testing/fake_tool_window.h"

namespace tovanel::app {
namespace {

using testing::FakeHotKeyPlatform;
using ShortcutSet = std::set<Shortcut>;

// A key code sits in the low byte, and kCtrlQ, kCtrlW and kCtrlE show Ctrl as 0x4000 added to 'Q',
// 'W' and 'E'.
constexpr Shortcut kA = 0x41, kS = 0x53, kF2 = 0x71;
constexpr Shortcut kCtrlQ = 0x4051, kCtrlW = 0x4057, kCtrlE = 0x4045;

// The hotkey controls of a tool window mapped onto the turn-page hotkeys of a simulated platform.
struct HotKeyScene {
  // Building the mapping at construction means every test starts with the control handlers
  // attached and the start hints and lamp in place.
  HotKeyScene() { Make(); }
  void Make() {
    // The mapping takes references to the controls, hotkeys, box and tray, so those members must
    // be declared, and thus built, before Make runs.
    mapping = std::make_unique<HotKeyMapping>(
        HotKeyControls{c.next_hotkey_field, c.previous_hotkey_field, c.pause_hotkey_field,
                       c.confirm_hotkeys_button, c.pause_lamp_button, c.pause_menu_item},
        hotkeys, box, tray);
  }
  // Start-up with the settings file's texts of "hk1", "hk2" and "hk3".
  void RegisterStored(const char* next, const char* previous, const char* pause) {
    StoredSettings stored;
    stored.next_hotkey = next;
    stored.prev_hotkey = previous;
    stored.pause_hotkey = pause;
    // Going through StoredShortcuts and the fake key names parses the texts as at start-up;
    // unrecognised text becomes 0.
    mapping->RegisterStoredShortcuts(StoredShortcuts(stored, key_names));
  }
  ShortcutSet Registered() const {
    ShortcutSet result;
    // Only the shortcuts matter to the tests; the ids the platform handed out are dropped.
    for (const auto& [shortcut, id] : platform.registered()) result.insert(shortcut);
    return result;
  }
  void Type(Shortcut next, Shortcut previous, Shortcut pause) {
    // Setting a field's value fires its change event as if the user had typed, which is what shows
    // the confirm button.
    c.next_hotkey_field.SetValue(next);
    c.previous_hotkey_field.SetValue(previous);
    c.pause_hotkey_field.SetValue(pause);
  }
  // Checks every place the pause state shows: the menu tick, lamp glyph 1 for paused, and the last
  // tray image and hint. The ASSERT stops before back() is read from an empty list.
  void ExpectSignals(bool paused) {
    EXPECT_EQ(c.pause_menu_item.checked, paused);
    EXPECT_EQ(c.pause_lamp_button.glyph, paused ? 1 : 0);
    ASSERT_FALSE(tray.images.empty());
    EXPECT_EQ(tray.images.back(), paused ? 1 : 0);
    EXPECT_EQ(tray.hints.back(), paused ? "Tovanel:换页热键无效" : "Tovanel:换页热键有效");
  }

  // Members are built in declaration order: collation before the controls that use it, and
  // platform before manager before hotkeys.
  AsciiCaseInsensitiveCollation collation;
  ToolWindowControls c{collation};
  testing::FakeKeyNames key_names;
  testing::FakeMessageBox box;
  testing::FakeTrayIcon tray;
  FakeHotKeyPlatform platform;
  hotkeys::HotKeyManager manager{platform};
  std::vector<TurnDirection> turns;
  // Turns are collected in the turns list, and pause changes go to the mapping. The pause callback
  // dereferences mapping, which is set only once Make has run.
  hotkeys::TurnPageHotKeys hotkeys{manager,
                                   {[this](TurnDirection d) { turns.push_back(d); },
                                    [this](bool paused) { mapping->ShowPauseState(paused); },
                                    {}}};
  std::unique_ptr<HotKeyMapping> mapping;  // the first to go: it lets go of the controls
};
struct HotKeyMappingTest : HotKeyScene, ::testing::Test {};

TEST_F(HotKeyMappingTest, StartsActiveWithTheConfirmButtonHidden) {
  // Before any stored shortcuts are registered, the window shows its start hints, lamp glyph 0 and
  // an unticked pause item.
  EXPECT_FALSE(c.confirm_hotkeys_button.visible);
  EXPECT_EQ(c.next_hotkey_field.hint,
            "请在键盘按组合键，如a,Ctrl,Alt及其它任意键,修改时请先暂停热键");
  EXPECT_EQ(c.previous_hotkey_field.hint,
            "请在键盘按组合键，如s,Ctrl,Alt及其它任意键,修改时请先暂停热键");
  EXPECT_EQ(c.pause_hotkey_field.hint, "建议使用ctrl+Q组合来暂停与激活换页热键");
  EXPECT_EQ(c.confirm_hotkeys_button.hint, "确认快捷键");
  EXPECT_EQ(c.pause_lamp_button.hint, "激活与暂停热键");
  EXPECT_EQ(c.pause_lamp_button.glyph, 0);
  EXPECT_EQ(c.pause_menu_item.caption, "暂停翻页热键");
  EXPECT_FALSE(c.pause_menu_item.checked);
  EXPECT_TRUE(tray.images.empty() && tray.hints.empty());  // the tray keeps its start look
}

TEST_F(HotKeyMappingTest, StartUpShowsTheStoredShortcutsInTheFieldsSilently) {
  struct Case {
    const char* what;
    const char* hk[3];
    Shortcut taken_by_other;
    Shortcut next, previous, pause;
    ShortcutSet registered;
  } cases[] = {
      {"all three", {"A", "S", "Ctrl+Q"}, 0, kA, kS, kCtrlQ, {kA, kS, kCtrlQ}},
      {"all empty", {"", "", ""}, 0, 0, 0, 0, {}},
      {"unrecognised text", {"A", "Bogus", ""}, 0, kA, 0, 0, {kA}},
      {"refused: held anyway, silently", {"A", "S", "Ctrl+Q"}, kS, kA, kS, kCtrlQ, {kA, kCtrlQ}},
      {"hk1 equals hk3", {"Ctrl+Q", "", "Ctrl+Q"}, 0, kCtrlQ, 0, kCtrlQ, {kCtrlQ}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh scene per case keeps one case's taken shortcuts out of the next.
    HotKeyScene t;
    // When kS is taken, the field still shows it and it is held as confirmed, but only kA and
    // kCtrlQ are registered and no notice appears. Equal hk1 and hk3 register Ctrl+Q once.
    if (k.taken_by_other) t.platform.TakenByOtherProgram(k.taken_by_other);

    t.RegisterStored(k.hk[0], k.hk[1], k.hk[2]);

    EXPECT_EQ(t.hotkeys.confirmed(), (hotkeys::TurnPageShortcuts{k.next, k.previous, k.pause}));
    EXPECT_EQ(t.c.next_hotkey_field.value(), k.next);
    EXPECT_EQ(t.c.previous_hotkey_field.value(), k.previous);
    EXPECT_EQ(t.c.pause_hotkey_field.value(), k.pause);
    EXPECT_EQ(t.Registered(), k.registered);
    EXPECT_TRUE(t.box.shown.empty());
    EXPECT_FALSE(t.c.confirm_hotkeys_button.visible);  // loading is no change to confirm
  }
}

TEST_F(HotKeyMappingTest, ReadsTheSettingsFilesNotation) {
  RegisterStored("Shift+Ctrl+F5", "^s", "Ctrl+NoSuchKey");
  // ^s reads as Ctrl+S, the 0x4000 bit plus 'S' at 0x53; an unknown key name yields 0, so nothing
  // is registered for it.
  EXPECT_EQ(hotkeys.confirmed(), (hotkeys::TurnPageShortcuts{0x6074, 0x4053, 0}));
  EXPECT_EQ(Registered(), (ShortcutSet{0x6074, 0x4053}));
}

TEST_F(HotKeyMappingTest, ChangingAFieldShowsConfirmAndRegistersNothing) {
  for (ui::HotKeyField* field :
       {&c.next_hotkey_field, &c.previous_hotkey_field, &c.pause_hotkey_field}) {
    // Hiding the button before each field proves each field reveals it on its own, and clearing
    // the calls makes any platform call visible.
    c.confirm_hotkeys_button.visible = false;
    platform.calls.clear();
    field->SetValue(kF2);
    EXPECT_TRUE(c.confirm_hotkeys_button.visible);
    EXPECT_TRUE(platform.calls.empty());
  }
  // Typed, never confirmed: neither registered nor held for saving.
  EXPECT_EQ(hotkeys.confirmed(), hotkeys::TurnPageShortcuts{});
  EXPECT_FALSE(platform.Press(kF2));
}

// What each outcome holds and registers is the hotkeys' own test; here, what the window shows.
TEST_F(HotKeyMappingTest, ConfirmShowsItsNotice) {
  struct Case {
    const char* what;
    Shortcut fields[3];
    Shortcut taken_by_other;
    const char* message;
    bool confirm_stays_visible;
  } cases[] = {
      {"all three empty", {0, 0, 0}, 0, "设置成功!", false},
      {"three new ones", {kF2, kCtrlW, kCtrlE}, 0, "设置成功!", false},
      {"empty ones are left out of the test", {0, 0, kCtrlE}, 0, "设置成功!", false},
      {"next equals pause", {kCtrlQ, kS, kCtrlQ}, 0, "快捷键应不相同", true},
      {"next equals previous", {kF2, kF2, 0}, 0, "快捷键应不相同", true},
      {"next refused", {kF2, kCtrlW, kCtrlE}, kF2, "下一页热键设置失败，请换用其它热键!", true},
      {"previous refused",
       {kF2, kCtrlW, kCtrlE},
       kCtrlW,
       "上一页热键设置失败，请换用其它热键!",
       true},
      {"pause refused",
       {kF2, kCtrlW, kCtrlE},
       kCtrlE,
       "暂停与激活换页功能热键设置失败，请换用其它热键!",
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HotKeyScene t;
    t.RegisterStored("A", "S", "Ctrl+Q");
    // Each case starts from A, S and Ctrl+Q registered; the refusal is set afterwards so it hits
    // only the newly typed shortcut.
    if (k.taken_by_other) t.platform.TakenByOtherProgram(k.taken_by_other);
    t.Type(k.fields[0], k.fields[1], k.fields[2]);

    t.c.confirm_hotkeys_button.Click();

    // Exactly one notice per confirm, whatever the outcome.
    ASSERT_EQ(t.box.shown.size(), 1u);
    EXPECT_EQ(t.box.shown[0].text, k.message);
    EXPECT_EQ(t.box.shown[0].caption, "提示");
    EXPECT_EQ(t.box.shown[0].buttons, MessageBoxPort::Buttons::kOk);
    EXPECT_EQ(t.box.shown[0].icon, MessageBoxPort::Icon::kNone);
    EXPECT_EQ(t.c.confirm_hotkeys_button.visible, k.confirm_stays_visible);
    // The fields keep what the user typed, whatever came of it.
    EXPECT_EQ(t.c.next_hotkey_field.value(), k.fields[0]);
    EXPECT_EQ(t.c.previous_hotkey_field.value(), k.fields[1]);
    EXPECT_EQ(t.c.pause_hotkey_field.value(), k.fields[2]);
  }
}

// After a refusal the confirm button stays visible, so changing just the refused field and
// confirming again succeeds.
TEST_F(HotKeyMappingTest, ARefusedConfirmCanBeRetriedWithAnotherCombination) {
  RegisterStored("A", "S", "Ctrl+Q");
  platform.TakenByOtherProgram(kCtrlW);
  Type(kF2, kCtrlW, kCtrlQ);
  c.confirm_hotkeys_button.Click();
  c.previous_hotkey_field.SetValue(kCtrlE);
  c.confirm_hotkeys_button.Click();
  EXPECT_EQ(box.texts(),
            (std::vector<std::string>{"上一页热键设置失败，请换用其它热键!", "设置成功!"}));
  EXPECT_EQ(Registered(), (ShortcutSet{kF2, kCtrlE, kCtrlQ}));
  EXPECT_FALSE(c.confirm_hotkeys_button.visible);
}

// Confirming while paused registers all three, so the new next key turns at once, yet every signal
// keeps showing paused.
TEST_F(HotKeyMappingTest, ConfirmWhilePausedRegistersAllAndLeavesTheSignals) {
  RegisterStored("A", "S", "Ctrl+Q");
  c.pause_lamp_button.Click();
  ExpectSignals(/*paused=*/true);
  Type(kF2, kCtrlW, kCtrlE);
  c.confirm_hotkeys_button.Click();
  EXPECT_EQ(Registered(), (ShortcutSet{kF2, kCtrlW, kCtrlE}));
  ExpectSignals(/*paused=*/true);
  EXPECT_TRUE(platform.Press(kF2));
  EXPECT_EQ(turns, std::vector<TurnDirection>{TurnDirection::kNext});

  c.pause_menu_item.Click();  // the next toggle shows active, and the refusals it meets are ignored
  ExpectSignals(/*paused=*/false);
  EXPECT_EQ(Registered(), (ShortcutSet{kF2, kCtrlW, kCtrlE}));
  EXPECT_EQ(box.texts(), std::vector<std::string>{"设置成功!"});
}

// All nine pairings of the three controls run in one scene, each round ending active for the next;
// while paused, only the pause key stays registered so it can activate again.
TEST_F(HotKeyMappingTest, PauseAndActivateFromEachPlace) {
  RegisterStored("A", "S", "Ctrl+Q");
  struct Entry {
    const char* what;
    void (*toggle)(HotKeyScene&);
  } entries[] = {
      {"pause hotkey", [](HotKeyScene& t) { EXPECT_TRUE(t.platform.Press(kCtrlQ)); }},
      {"tray menu item", [](HotKeyScene& t) { t.c.pause_menu_item.Click(); }},
      {"lamp button", [](HotKeyScene& t) { t.c.pause_lamp_button.Click(); }},
  };
  for (const Entry& pause : entries)
    for (const Entry& activate : entries) {
      SCOPED_TRACE(std::string(pause.what) + " then " + activate.what);
      pause.toggle(*this);
      ExpectSignals(/*paused=*/true);
      EXPECT_TRUE(hotkeys.paused());
      EXPECT_EQ(Registered(), ShortcutSet{kCtrlQ});
      turns.clear();
      EXPECT_FALSE(platform.Press(kA));  // typed into the focused program instead
      EXPECT_TRUE(turns.empty());

      activate.toggle(*this);
      ExpectSignals(/*paused=*/false);
      EXPECT_FALSE(hotkeys.paused());
      EXPECT_EQ(Registered(), (ShortcutSet{kA, kS, kCtrlQ}));
      EXPECT_TRUE(platform.Press(kA));
      EXPECT_EQ(turns, std::vector<TurnDirection>{TurnDirection::kNext});
    }
}

// With no pause key, pausing leaves nothing registered, and only the menu item or the lamp can
// activate again.
TEST_F(HotKeyMappingTest, PausedWithoutAPauseKeyTheMenuOrTheLampActivates) {
  RegisterStored("A", "S", "");
  c.pause_menu_item.Click();
  ExpectSignals(/*paused=*/true);
  EXPECT_TRUE(Registered().empty());
  c.pause_lamp_button.Click();
  ExpectSignals(/*paused=*/false);
  EXPECT_EQ(Registered(), (ShortcutSet{kA, kS}));
}

// One toggle adds exactly one tray image and one hint, so a change is never shown twice.
TEST_F(HotKeyMappingTest, EachToggleShowsItsImageAndHintInTheTrayOnce) {
  RegisterStored("A", "S", "Ctrl+Q");
  c.pause_menu_item.Click();
  EXPECT_EQ(tray.images, std::vector<int>{1});
  EXPECT_EQ(tray.hints, std::vector<std::string>{"Tovanel:换页热键无效"});
  c.pause_menu_item.Click();
  EXPECT_EQ(tray.images, (std::vector<int>{1, 0}));
  EXPECT_EQ(tray.hints, (std::vector<std::string>{"Tovanel:换页热键无效", "Tovanel:换页热键有效"}));
}

// Resetting the mapping must detach every handler it attached, so events from controls that
// outlive it reach nothing.
TEST_F(HotKeyMappingTest, LetsGoOfTheControlsEventsWhenDestroyed) {
  mapping.reset();
  EXPECT_FALSE(c.confirm_hotkeys_button.on_click.attached());
  EXPECT_FALSE(c.pause_menu_item.on_click.attached());
  EXPECT_FALSE(c.pause_lamp_button.on_click.attached());
  EXPECT_FALSE(c.next_hotkey_field.on_change.attached());
  EXPECT_FALSE(c.previous_hotkey_field.on_change.attached());
  EXPECT_FALSE(c.pause_hotkey_field.on_change.attached());
}

}  // namespace
}  // namespace tovanel::app
