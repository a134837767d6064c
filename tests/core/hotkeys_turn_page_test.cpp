#include "hotkeys/turn_page_hotkeys.h"

#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "settings/shortcut_text.h"
#include "testing/fake_hotkeys.h"
#include "testing/fake_key_names.h"
#include "testing/fake_message_box.h"

namespace tovanel::hotkeys {
namespace {

using testing::FakeHotKeyPlatform;
using testing::FakeMessageBox;
using testing::FakeTrayStatus;
using ShortcutSet = std::set<Shortcut>;

constexpr Shortcut kA = 0x41, kS = 0x53, kF2 = 0x71;
constexpr Shortcut kCtrlQ = 0x4051, kCtrlW = 0x4057, kCtrlE = 0x4045;

// Stands in for the settings file's notation.
Shortcut ParseForTest(std::string_view text) {
  static const std::map<std::string_view, Shortcut> known = {
      {"A", kA}, {"S", kS}, {"F2", kF2}, {"Ctrl+Q", kCtrlQ}, {"Ctrl+W", kCtrlW}};
  auto it = known.find(text);
  return it == known.end() ? 0 : it->second;
}

struct TurnPageHotKeysTest : ::testing::Test {
  std::unique_ptr<TurnPageHotKeys> Make() {
    return std::make_unique<TurnPageHotKeys>(
        TurnPageHotKeyControls{HotKey11, HotKey22, HotKey33, spkey, SpeedButton4, N1},
        TurnPageHotKeyServices{manager, box, tray,
                               [this](TurnDirection d) { turns.push_back(d); }, ParseForTest});
  }
  ShortcutSet Registered() const {
    ShortcutSet result;
    for (const auto& [shortcut, id] : platform.registered()) result.insert(shortcut);
    return result;
  }
  ShortcutSet Confirmed() const {
    ShortcutSet result;
    for (Shortcut s : {hotkeys->NextShortcut(), hotkeys->PrevShortcut(), hotkeys->PauseShortcut()})
      if (s) result.insert(s);
    return result;
  }
  void Type(Shortcut next, Shortcut prev, Shortcut pause) {
    HotKey11.SetValue(next);
    HotKey22.SetValue(prev);
    HotKey33.SetValue(pause);
  }
  void ExpectSignals(bool paused) {
    EXPECT_EQ(N1.checked, paused);
    EXPECT_EQ(SpeedButton4.glyph, paused ? 1 : 0);
    ASSERT_FALSE(tray.images.empty());
    EXPECT_EQ(tray.images.back(), paused ? 1 : 0);
    EXPECT_EQ(tray.hints.back(), paused ? "Tovanel:换页热键无效" : "Tovanel:换页热键有效");
  }

  FakeHotKeyPlatform platform;
  HotKeyManager manager{platform};
  ui::HotKeyField HotKey11, HotKey22, HotKey33;
  ui::Button spkey, SpeedButton4;
  ui::MenuItem N1;
  FakeMessageBox box;
  FakeTrayStatus tray;
  std::vector<TurnDirection> turns;
  std::unique_ptr<TurnPageHotKeys> hotkeys = Make();
};

TEST_F(TurnPageHotKeysTest, StartsActiveWithTheConfirmButtonHidden) {
  EXPECT_FALSE(spkey.visible);
  EXPECT_EQ(HotKey11.hint, "请在键盘按组合键，如a,Ctrl,Alt及其它任意键,修改时请先暂停热键");
  EXPECT_EQ(HotKey22.hint, "请在键盘按组合键，如s,Ctrl,Alt及其它任意键,修改时请先暂停热键");
  EXPECT_EQ(HotKey33.hint, "建议使用ctrl+Q组合来暂停与激活换页热键");
  EXPECT_EQ(spkey.hint, "确认快捷键");
  EXPECT_EQ(SpeedButton4.hint, "激活与暂停热键");
  EXPECT_EQ(SpeedButton4.glyph, 0);
  EXPECT_EQ(N1.caption, "暂停翻页热键");
  EXPECT_FALSE(N1.checked);
  EXPECT_FALSE(hotkeys->paused());
  EXPECT_TRUE(tray.images.empty() && tray.hints.empty());  // the tray keeps its start look
}

TEST_F(TurnPageHotKeysTest, StartUpRegistration) {
  struct Case {
    const char* what;
    const char* hk[3];
    Shortcut taken_by_other;
    Shortcut next, prev, pause;
    ShortcutSet registered;
  } cases[] = {
      {"all three", {"A", "S", "Ctrl+Q"}, 0, kA, kS, kCtrlQ, {kA, kS, kCtrlQ}},
      {"all empty", {"", "", ""}, 0, 0, 0, 0, {}},
      {"unrecognised text", {"A", "Bogus", ""}, 0, kA, 0, 0, {kA}},
      {"refused: held anyway, silently", {"A", "S", "Ctrl+Q"}, kS, kA, kS, kCtrlQ, {kA, kCtrlQ}},
      {"hk1 equals hk3", {"Ctrl+Q", "", "Ctrl+Q"}, 0, kCtrlQ, 0, kCtrlQ, {kCtrlQ}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHotKeyPlatform platform;
    HotKeyManager manager(platform);
    if (c.taken_by_other) platform.TakenByOtherProgram(c.taken_by_other);
    TurnPageHotKeys hotkeys({HotKey11, HotKey22, HotKey33, spkey, SpeedButton4, N1},
                            {manager, box, tray, nullptr, ParseForTest});

    hotkeys.RegisterStoredShortcuts(c.hk[0], c.hk[1], c.hk[2]);

    EXPECT_EQ(hotkeys.NextShortcut(), c.next);
    EXPECT_EQ(hotkeys.PrevShortcut(), c.prev);
    EXPECT_EQ(hotkeys.PauseShortcut(), c.pause);
    EXPECT_EQ(HotKey11.value(), c.next);
    EXPECT_EQ(HotKey22.value(), c.prev);
    EXPECT_EQ(HotKey33.value(), c.pause);
    ShortcutSet registered;
    for (const auto& [shortcut, id] : platform.registered()) registered.insert(shortcut);
    EXPECT_EQ(registered, c.registered);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_FALSE(spkey.visible);  // loading is no change to confirm
  }
}

TEST_F(TurnPageHotKeysTest, ReadsTheSettingsFilesNotation) {
  testing::FakeKeyNames names;
  TurnPageHotKeys hotkeys({HotKey11, HotKey22, HotKey33, spkey, SpeedButton4, N1},
                          {manager, box, tray, nullptr,
                           [&](std::string_view text) { return ParseShortcut(text, names); }});
  hotkeys.RegisterStoredShortcuts("Shift+Ctrl+F5", "^s", "Ctrl+NoSuchKey");
  EXPECT_EQ(hotkeys.NextShortcut(), 0x6074);
  EXPECT_EQ(hotkeys.PrevShortcut(), 0x4053);
  EXPECT_EQ(hotkeys.PauseShortcut(), 0);
  EXPECT_EQ(Registered(), (ShortcutSet{0x6074, 0x4053}));
}

TEST_F(TurnPageHotKeysTest, WhenHk1EqualsHk3APressTurnsToTheNextPage) {
  hotkeys->RegisterStoredShortcuts("Ctrl+Q", "", "Ctrl+Q");
  EXPECT_TRUE(platform.Press(kCtrlQ));
  EXPECT_EQ(turns, std::vector<TurnDirection>{TurnDirection::kNext});
  EXPECT_FALSE(hotkeys->paused());
}

TEST_F(TurnPageHotKeysTest, ChangingAFieldShowsConfirmAndRegistersNothing) {
  for (ui::HotKeyField* field : {&HotKey11, &HotKey22, &HotKey33}) {
    spkey.visible = false;
    platform.calls.clear();
    field->SetValue(kF2);
    EXPECT_TRUE(spkey.visible);
    EXPECT_TRUE(platform.calls.empty());
  }
  // Typed, never confirmed: neither registered nor held for saving.
  EXPECT_EQ(Confirmed(), ShortcutSet{});
  EXPECT_FALSE(platform.Press(kF2));
}

TEST_F(TurnPageHotKeysTest, Confirm) {
  struct Case {
    const char* what;
    Shortcut fields[3];
    Shortcut taken_by_other;
    const char* message;
    Shortcut next, prev, pause;  // held afterwards
    ShortcutSet registered;
    bool confirm_stays_visible;
  } cases[] = {
      {"all three empty", {0, 0, 0}, 0, "设置成功!", 0, 0, 0, {}, false},
      {"three new ones", {kF2, kCtrlW, kCtrlE}, 0, "设置成功!", kF2, kCtrlW, kCtrlE,
       {kF2, kCtrlW, kCtrlE}, false},
      {"empty ones are left out of the test", {0, 0, kCtrlE}, 0, "设置成功!", 0, 0, kCtrlE,
       {kCtrlE}, false},
      // Duplicates: nothing changes, the old registrations keep working.
      {"next equals pause", {kCtrlQ, kS, kCtrlQ}, 0, "快捷键应不相同", kA, kS, kCtrlQ,
       {kA, kS, kCtrlQ}, true},
      {"next equals prev", {kF2, kF2, 0}, 0, "快捷键应不相同", kA, kS, kCtrlQ, {kA, kS, kCtrlQ},
       true},
      // A refusal: the slots before it hold the new ones, the rest their old ones, and all of
      // those are registered again.
      {"next refused", {kF2, kCtrlW, kCtrlE}, kF2, "下一页热键设置失败，请换用其它热键!", kA, kS,
       kCtrlQ, {kA, kS, kCtrlQ}, true},
      {"prev refused", {kF2, kCtrlW, kCtrlE}, kCtrlW, "上一页热键设置失败，请换用其它热键!", kF2,
       kS, kCtrlQ, {kF2, kS, kCtrlQ}, true},
      {"pause refused", {kF2, kCtrlW, kCtrlE}, kCtrlE,
       "暂停与激活换页功能热键设置失败，请换用其它热键!", kF2, kCtrlW, kCtrlQ,
       {kF2, kCtrlW, kCtrlQ}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHotKeyPlatform platform;
    HotKeyManager manager(platform);
    FakeMessageBox box;
    TurnPageHotKeys hotkeys({HotKey11, HotKey22, HotKey33, spkey, SpeedButton4, N1},
                            {manager, box, tray, nullptr, ParseForTest});
    hotkeys.RegisterStoredShortcuts("A", "S", "Ctrl+Q");
    if (c.taken_by_other) platform.TakenByOtherProgram(c.taken_by_other);
    Type(c.fields[0], c.fields[1], c.fields[2]);

    spkey.Click();

    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, c.message);
    EXPECT_EQ(box.shown[0].caption, "提示");
    EXPECT_EQ(box.shown[0].buttons, MessageBoxPort::Buttons::kOk);
    EXPECT_EQ(box.shown[0].icon, MessageBoxPort::Icon::kNone);
    EXPECT_EQ(hotkeys.NextShortcut(), c.next);
    EXPECT_EQ(hotkeys.PrevShortcut(), c.prev);
    EXPECT_EQ(hotkeys.PauseShortcut(), c.pause);
    ShortcutSet registered;
    for (const auto& [shortcut, id] : platform.registered()) registered.insert(shortcut);
    EXPECT_EQ(registered, c.registered);
    EXPECT_EQ(spkey.visible, c.confirm_stays_visible);
    // The fields keep what the user typed.
    EXPECT_EQ(HotKey11.value(), c.fields[0]);
    EXPECT_EQ(HotKey33.value(), c.fields[2]);
  }
}

TEST_F(TurnPageHotKeysTest, ConfirmUnregistersAllThenRegistersInFieldOrder) {
  hotkeys->RegisterStoredShortcuts("A", "S", "Ctrl+Q");
  std::vector<std::string> expected;
  for (auto it = manager.Entries().rbegin(); it != manager.Entries().rend(); ++it)
    expected.push_back("Unregister " + std::to_string(it->atom()));
  for (const char* name : {"HotKeyManagerHotKey113", "HotKeyManagerHotKey16471",
                           "HotKeyManagerHotKey16453"})
    expected.push_back(std::string("AddAtom ") + name);
  Type(kF2, kCtrlW, kCtrlE);
  platform.calls.clear();

  spkey.Click();

  std::vector<std::string> order;
  for (const std::string& call : platform.calls)
    if (call.rfind("Unregister", 0) == 0 || call.rfind("AddAtom", 0) == 0) order.push_back(call);
  EXPECT_EQ(order, expected);
}

TEST_F(TurnPageHotKeysTest, ARefusedConfirmCanBeRetriedWithAnotherCombination) {
  hotkeys->RegisterStoredShortcuts("A", "S", "Ctrl+Q");
  platform.TakenByOtherProgram(kCtrlW);
  Type(kF2, kCtrlW, kCtrlQ);
  spkey.Click();
  HotKey22.SetValue(kCtrlE);
  spkey.Click();
  EXPECT_EQ(box.texts(), (std::vector<std::string>{"上一页热键设置失败，请换用其它热键!",
                                                   "设置成功!"}));
  EXPECT_EQ(Registered(), (ShortcutSet{kF2, kCtrlE, kCtrlQ}));
  EXPECT_EQ(Confirmed(), (ShortcutSet{kF2, kCtrlE, kCtrlQ}));
  EXPECT_FALSE(spkey.visible);
}

TEST_F(TurnPageHotKeysTest, ARefusalWhilePausedKeepsOnlyThePauseKeyOfTheOldOnes) {
  hotkeys->RegisterStoredShortcuts("A", "S", "Ctrl+Q");
  N1.Click();
  platform.TakenByOtherProgram(kCtrlW);
  Type(kF2, kCtrlW, kCtrlE);
  spkey.Click();
  // F2 was accepted before the refusal; of the old ones only the pause key comes back.
  EXPECT_EQ(Registered(), (ShortcutSet{kF2, kCtrlQ}));
  EXPECT_EQ(hotkeys->PauseShortcut(), kCtrlQ);
  EXPECT_TRUE(hotkeys->paused());
  EXPECT_TRUE(platform.Press(kCtrlQ));  // and it activates again
  EXPECT_FALSE(hotkeys->paused());
  EXPECT_EQ(Registered(), (ShortcutSet{kF2, kS, kCtrlQ}));
}

TEST_F(TurnPageHotKeysTest, ConfirmWhilePausedRegistersAllAndLeavesTheSignals) {
  hotkeys->RegisterStoredShortcuts("A", "S", "Ctrl+Q");
  SpeedButton4.Click();
  ExpectSignals(/*paused=*/true);
  Type(kF2, kCtrlW, kCtrlE);
  spkey.Click();
  EXPECT_EQ(Registered(), (ShortcutSet{kF2, kCtrlW, kCtrlE}));
  ExpectSignals(/*paused=*/true);
  EXPECT_TRUE(platform.Press(kF2));
  EXPECT_EQ(turns, std::vector<TurnDirection>{TurnDirection::kNext});

  N1.Click();  // the next toggle shows active, and the refusals it meets are ignored
  ExpectSignals(/*paused=*/false);
  EXPECT_EQ(Registered(), (ShortcutSet{kF2, kCtrlW, kCtrlE}));
  EXPECT_TRUE(box.texts() == std::vector<std::string>{"设置成功!"});
}

TEST_F(TurnPageHotKeysTest, PressDispatch) {
  hotkeys->RegisterStoredShortcuts("A", "S", "Ctrl+Q");
  struct Case {
    Shortcut hotkey;
    std::vector<TurnDirection> turns;
    bool paused;
  } cases[] = {
      {kA, {TurnDirection::kNext}, false},
      {kS, {TurnDirection::kPrevious}, false},
      {kCtrlQ, {}, true},
      {kCtrlW, {}, false},  // equal to none of them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotkey);
    turns.clear();
    hotkeys->HotKeyManager1HotKeyPressed(c.hotkey, /*Index, not used=*/12345);
    EXPECT_EQ(turns, c.turns);
    EXPECT_EQ(hotkeys->paused(), c.paused);
    if (hotkeys->paused()) hotkeys->TogglePause();
  }
}

TEST_F(TurnPageHotKeysTest, NoShortcutNeverMatchesAnEmptySlot) {
  hotkeys->RegisterStoredShortcuts("", "", "");
  hotkeys->HotKeyManager1HotKeyPressed(0, 0);
  EXPECT_TRUE(turns.empty());
  EXPECT_FALSE(hotkeys->paused());
}

TEST_F(TurnPageHotKeysTest, TheHotKeyComponentsEventReachesTheDispatch) {
  hotkeys->RegisterStoredShortcuts("A", "S", "Ctrl+Q");
  EXPECT_TRUE(platform.Press(kS));
  EXPECT_TRUE(platform.Press(kA));
  EXPECT_EQ(turns, (std::vector<TurnDirection>{TurnDirection::kPrevious, TurnDirection::kNext}));
}

TEST_F(TurnPageHotKeysTest, PauseAndActivate) {
  hotkeys->RegisterStoredShortcuts("A", "S", "Ctrl+Q");
  struct Entry {
    const char* what;
    void (*toggle)(TurnPageHotKeysTest&);
  } entries[] = {
      {"pause hotkey", [](TurnPageHotKeysTest& t) { EXPECT_TRUE(t.platform.Press(kCtrlQ)); }},
      {"tray menu item", [](TurnPageHotKeysTest& t) { t.N1.Click(); }},
      {"lamp button", [](TurnPageHotKeysTest& t) { t.SpeedButton4.Click(); }},
  };
  for (const Entry& pause : entries)
    for (const Entry& activate : entries) {
      SCOPED_TRACE(std::string(pause.what) + " then " + activate.what);
      pause.toggle(*this);
      ExpectSignals(/*paused=*/true);
      EXPECT_EQ(Registered(), ShortcutSet{kCtrlQ});
      turns.clear();
      EXPECT_FALSE(platform.Press(kA));  // typed into the focused program instead
      EXPECT_TRUE(turns.empty());

      activate.toggle(*this);
      ExpectSignals(/*paused=*/false);
      EXPECT_EQ(Registered(), (ShortcutSet{kA, kS, kCtrlQ}));
      EXPECT_TRUE(platform.Press(kA));
      EXPECT_EQ(turns, std::vector<TurnDirection>{TurnDirection::kNext});
    }
  // The pause key, registered in the paused state, is refused on activation and stays
  // registered exactly once, with no atom reference left over.
  EXPECT_EQ(platform.AtomReferences("HotKeyManagerHotKey16465"), 1);
  EXPECT_EQ(manager.Entries().size(), 3u);
}

TEST_F(TurnPageHotKeysTest, PausedWithoutAPauseKeyRegistersNothing) {
  hotkeys->RegisterStoredShortcuts("A", "S", "");
  N1.Click();
  ExpectSignals(/*paused=*/true);
  EXPECT_TRUE(Registered().empty());
  EXPECT_EQ(platform.live_atoms(), 0);
  SpeedButton4.Click();
  ExpectSignals(/*paused=*/false);
  EXPECT_EQ(Registered(), (ShortcutSet{kA, kS}));
}

TEST_F(TurnPageHotKeysTest, ActivationShowsTheImageBeforeRegisteringAndTheHintAfter) {
  hotkeys->RegisterStoredShortcuts("A", "S", "Ctrl+Q");
  N1.Click();
  EXPECT_EQ(tray.images, std::vector<int>{1});
  EXPECT_EQ(tray.hints, std::vector<std::string>{"Tovanel:换页热键无效"});
  N1.Click();
  EXPECT_EQ(tray.images, (std::vector<int>{1, 0}));
  EXPECT_EQ(tray.hints, (std::vector<std::string>{"Tovanel:换页热键无效", "Tovanel:换页热键有效"}));
}

TEST_F(TurnPageHotKeysTest, LetsGoOfTheEventsWhenDestroyed) {
  hotkeys.reset();
  EXPECT_FALSE(manager.on_hotkey_pressed.attached());
  EXPECT_FALSE(spkey.on_click.attached());
  EXPECT_FALSE(N1.on_click.attached());
  EXPECT_FALSE(SpeedButton4.on_click.attached());
  EXPECT_FALSE(HotKey11.on_change.attached());
  EXPECT_FALSE(HotKey33.on_change.attached());
}

}  // namespace
}  // namespace tovanel::hotkeys
