/*
 * Tests the turn-page hotkeys: a next, previous and pause slot, registered through the hot key
 * manager, whose pressed event the component attaches to when built and detaches from when
 * destroyed. RegisterStoredShortcuts takes stored combinations as held without testing them.
 * Confirm tests typed ones, rejects duplicates, and on a refusal keeps the new keys before the
 * refused slot and the old ones from it on. Pausing leaves only the pause key registered and
 * activating registers the held keys again, while presses turn pages or toggle the pause.
 */
#include "hotkeys/turn_page_hotkeys.h"

#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "testing/fake_hotkeys.h"

namespace tovanel::hotkeys {
namespace {

using testing::FakeHotKeyPlatform;
using ShortcutSet = std::set<Shortcut>;
using Result = ConfirmOutcome::Result;

// kF2 is the plain key 0x71, which is why its atom name ends in 113 in the call-order test.
constexpr Shortcut kA = 0x41, kS = 0x53, kF2 = 0x71;
constexpr Shortcut kCtrlQ = 0x4051, kCtrlW = 0x4057, kCtrlE = 0x4045;
constexpr TurnPageShortcuts kStored{kA, kS, kCtrlQ};

// The set of combinations the fake platform actually has registered, whatever the component
// believes it holds.
ShortcutSet RegisteredOn(const FakeHotKeyPlatform& platform) {
  ShortcutSet result;
  for (const auto& [shortcut, id] : platform.registered()) result.insert(shortcut);
  return result;
}

struct TurnPageHotKeysTest : ::testing::Test {
  // Built with no foreground callback; turns and pause_signals record every action call in order.
  std::unique_ptr<TurnPageHotKeys> Make(HotKeyManager& on) {
    return std::make_unique<TurnPageHotKeys>(
        on, TurnPageHotKeys::Actions{[this](TurnDirection d) { turns.push_back(d); },
                                     [this](bool paused) { pause_signals.push_back(paused); },
                                     {}});
  }
  ShortcutSet Registered() const { return RegisteredOn(platform); }
  // The held combinations with empty (0) slots left out, for comparison with a registered set.
  ShortcutSet Confirmed() const {
    ShortcutSet result;
    for (Shortcut s :
         {hotkeys->confirmed().next, hotkeys->confirmed().previous, hotkeys->confirmed().pause})
      if (s) result.insert(s);
    return result;
  }

  FakeHotKeyPlatform platform;
  HotKeyManager manager{platform};
  std::vector<TurnDirection> turns;
  std::vector<bool> pause_signals;  // the argument of every pause_changed
  std::unique_ptr<TurnPageHotKeys> hotkeys = Make(manager);
};

// A new component is active, holds only empty slots, registers nothing and has signalled nothing.
TEST_F(TurnPageHotKeysTest, StartsActiveWithNothingHeld) {
  EXPECT_FALSE(hotkeys->paused());
  EXPECT_EQ(hotkeys->confirmed(), TurnPageShortcuts{});
  EXPECT_TRUE(Registered().empty());
  EXPECT_TRUE(pause_signals.empty());
}

TEST_F(TurnPageHotKeysTest, StartUpRegistration) {
  struct Case {
    const char* what;
    TurnPageShortcuts stored;
    Shortcut taken_by_other;
    ShortcutSet registered;
  } cases[] = {
      {"all three", {kA, kS, kCtrlQ}, 0, {kA, kS, kCtrlQ}},
      {"all empty", {}, 0, {}},
      {"one empty", {kA, 0, 0}, 0, {kA}},
      {"refused: held anyway, silently", {kA, kS, kCtrlQ}, kS, {kA, kCtrlQ}},
      {"next equals pause", {kCtrlQ, 0, kCtrlQ}, 0, {kCtrlQ}},
  };
  // Stored combinations always become the held ones, even when one is refused by the platform. A
  // refused key is simply not registered, an empty slot is skipped, and next equal to pause is
  // registered once.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHotKeyPlatform platform;
    HotKeyManager manager(platform);
    if (c.taken_by_other) platform.TakenByOtherProgram(c.taken_by_other);
    auto hotkeys = Make(manager);

    hotkeys->RegisterStoredShortcuts(c.stored);

    EXPECT_EQ(hotkeys->confirmed(), c.stored);
    EXPECT_EQ(RegisteredOn(platform), c.registered);
  }
}

// A second start-up registration drops the first's keys and atoms completely, leaving one live
// atom for F2.
TEST_F(TurnPageHotKeysTest, StartUpRegistrationReplacesWhatWasRegistered) {
  hotkeys->RegisterStoredShortcuts(kStored);
  hotkeys->RegisterStoredShortcuts({kF2, 0, 0});
  EXPECT_EQ(Registered(), ShortcutSet{kF2});
  EXPECT_EQ(platform.live_atoms(), 1);
}

// With next and pause sharing a combination, the next slot wins: the press turns the page and
// never pauses.
TEST_F(TurnPageHotKeysTest, WhenNextEqualsPauseAPressTurnsToTheNextPage) {
  hotkeys->RegisterStoredShortcuts({kCtrlQ, 0, kCtrlQ});
  EXPECT_TRUE(platform.Press(kCtrlQ));
  EXPECT_EQ(turns, std::vector<TurnDirection>{TurnDirection::kNext});
  EXPECT_FALSE(hotkeys->paused());
}

// After every confirmation what is held is what is registered: the slots before a refusal hold
// the new combinations, the rest their old ones, and all of those are registered again.
TEST_F(TurnPageHotKeysTest, Confirm) {
  // ok and same carry no slot; refused names the slot that failed, and outcomes are compared
  // whole.
  const ConfirmOutcome ok{Result::kConfirmed}, same{Result::kDuplicate};
  auto refused = [](HotKeySlot slot) { return ConfirmOutcome{Result::kRefused, slot}; };
  struct Case {
    const char* what;
    TurnPageShortcuts typed;
    Shortcut taken_by_other;
    ConfirmOutcome outcome;
    TurnPageShortcuts held;  // and registered, afterwards
  } cases[] = {
      {"all three empty", {}, 0, ok, {}},
      {"three new ones", {kF2, kCtrlW, kCtrlE}, 0, ok, {kF2, kCtrlW, kCtrlE}},
      {"empty ones are left out of the test", {0, 0, kCtrlE}, 0, ok, {0, 0, kCtrlE}},
      // Duplicates: nothing changes, the old registrations keep working.
      {"next equals pause", {kCtrlQ, kS, kCtrlQ}, 0, same, kStored},
      {"next equals previous", {kF2, kF2, 0}, 0, same, kStored},
      {"next refused", {kF2, kCtrlW, kCtrlE}, kF2, refused(HotKeySlot::kNext), kStored},
      {"previous refused",
       {kF2, kCtrlW, kCtrlE},
       kCtrlW,
       refused(HotKeySlot::kPrevious),
       {kF2, kS, kCtrlQ}},
      {"pause refused",
       {kF2, kCtrlW, kCtrlE},
       kCtrlE,
       refused(HotKeySlot::kPause),
       {kF2, kCtrlW, kCtrlQ}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHotKeyPlatform platform;
    HotKeyManager manager(platform);
    auto hotkeys = Make(manager);
    // The key is marked as taken only after the stored keys are registered, so the start-up
    // registration itself is never refused.
    hotkeys->RegisterStoredShortcuts(kStored);
    if (c.taken_by_other) platform.TakenByOtherProgram(c.taken_by_other);

    // For "pause refused", F2 and Ctrl+W are accepted and Ctrl+E fails, so the held set becomes
    // F2, Ctrl+W and the old Ctrl+Q.
    EXPECT_EQ(hotkeys->Confirm(c.typed), c.outcome);

    EXPECT_EQ(hotkeys->confirmed(), c.held);
    ShortcutSet held;
    for (Shortcut s : {c.held.next, c.held.previous, c.held.pause})
      if (s) held.insert(s);
    EXPECT_EQ(RegisteredOn(platform), held);
    // Confirming never changes the paused state.
    EXPECT_FALSE(hotkeys->paused());
  }
}

TEST_F(TurnPageHotKeysTest, ConfirmUnregistersAllThenRegistersInSlotOrder) {
  hotkeys->RegisterStoredShortcuts(kStored);
  std::vector<std::string> expected;
  for (auto it = manager.Entries().rbegin(); it != manager.Entries().rend(); ++it)
    expected.push_back("Unregister " + std::to_string(it->atom()));
  for (const char* name : {"HotKeyManagerHotKey113", "HotKeyManagerHotKey16471",
                           "HotKeyManagerHotKey16453"})
    expected.push_back(std::string("AddAtom ") + name);
  platform.calls.clear();

  // Confirm first unregisters every entry newest to oldest, then adds atoms for next, previous and
  // pause in slot order: 0x71 is 113, 0x4057 is 16471, 0x4045 is 16453.
  hotkeys->Confirm({kF2, kCtrlW, kCtrlE});

  std::vector<std::string> order;
  // Only unregister and add-atom calls are compared; registrations and atom deletions between them
  // are left out of this check.
  for (const std::string& call : platform.calls)
    if (call.rfind("Unregister", 0) == 0 || call.rfind("AddAtom", 0) == 0) order.push_back(call);
  EXPECT_EQ(order, expected);
}

// A refusal leaves nothing behind that blocks a second attempt, and the retried set replaces the
// old keys wholly.
TEST_F(TurnPageHotKeysTest, ARefusedConfirmCanBeRetriedWithAnotherCombination) {
  hotkeys->RegisterStoredShortcuts(kStored);
  platform.TakenByOtherProgram(kCtrlW);
  EXPECT_EQ(hotkeys->Confirm({kF2, kCtrlW, kCtrlQ}),
            (ConfirmOutcome{Result::kRefused, HotKeySlot::kPrevious}));
  EXPECT_EQ(hotkeys->Confirm({kF2, kCtrlE, kCtrlQ}), ConfirmOutcome{Result::kConfirmed});
  EXPECT_EQ(Registered(), (ShortcutSet{kF2, kCtrlE, kCtrlQ}));
  EXPECT_EQ(Confirmed(), (ShortcutSet{kF2, kCtrlE, kCtrlQ}));
}

// Paused, a refusal restores only the old pause key beside the new keys accepted before the
// refused slot. Activating then registers the whole held set, where S is the old previous key kept
// from the refused slot on.
TEST_F(TurnPageHotKeysTest, ARefusalWhilePausedKeepsOnlyThePauseKeyOfTheOldOnes) {
  hotkeys->RegisterStoredShortcuts(kStored);
  hotkeys->TogglePause();
  platform.TakenByOtherProgram(kCtrlW);
  hotkeys->Confirm({kF2, kCtrlW, kCtrlE});
  // F2 was accepted before the refusal; of the old ones only the pause key comes back.
  EXPECT_EQ(Registered(), (ShortcutSet{kF2, kCtrlQ}));
  EXPECT_EQ(hotkeys->confirmed().pause, kCtrlQ);
  EXPECT_TRUE(hotkeys->paused());
  EXPECT_TRUE(platform.Press(kCtrlQ));  // and it activates again
  EXPECT_FALSE(hotkeys->paused());
  EXPECT_EQ(Registered(), (ShortcutSet{kF2, kS, kCtrlQ}));
}

// A confirm while paused registers every new key, turn keys included. The component stays paused
// without a signal, and presses of the new turn keys still turn pages.
TEST_F(TurnPageHotKeysTest, ConfirmWhilePausedRegistersAllAndLeavesThePausedState) {
  hotkeys->RegisterStoredShortcuts(kStored);
  hotkeys->TogglePause();
  EXPECT_EQ(hotkeys->Confirm({kF2, kCtrlW, kCtrlE}), ConfirmOutcome{Result::kConfirmed});
  EXPECT_EQ(Registered(), (ShortcutSet{kF2, kCtrlW, kCtrlE}));
  EXPECT_TRUE(hotkeys->paused());
  EXPECT_EQ(pause_signals, std::vector<bool>{true}) << "confirming signals nothing";
  EXPECT_TRUE(platform.Press(kF2));
  EXPECT_EQ(turns, std::vector<TurnDirection>{TurnDirection::kNext});

  hotkeys->TogglePause();  // the next toggle activates, and the refusals it meets are ignored
  EXPECT_FALSE(hotkeys->paused());
  // Only the toggle signals, once, with false.
  EXPECT_EQ(pause_signals, (std::vector<bool>{true, false}));
  EXPECT_EQ(Registered(), (ShortcutSet{kF2, kCtrlW, kCtrlE}));
}

// Dispatch compares the pressed combination with each slot; the index argument plays no part, and
// a combination matching no slot does nothing.
TEST_F(TurnPageHotKeysTest, PressDispatch) {
  hotkeys->RegisterStoredShortcuts(kStored);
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
    hotkeys->OnHotKeyPressed(c.hotkey, /*index, not used=*/12345);
    EXPECT_EQ(turns, c.turns);
    EXPECT_EQ(hotkeys->paused(), c.paused);
    // Each case must start active, so a case that paused is undone before the next.
    if (hotkeys->paused()) hotkeys->TogglePause();
  }
}

// Empty slots hold 0, so a press that reports 0 must not match them.
TEST_F(TurnPageHotKeysTest, NoShortcutNeverMatchesAnEmptySlot) {
  hotkeys->RegisterStoredShortcuts({});
  hotkeys->OnHotKeyPressed(0, 0);
  EXPECT_TRUE(turns.empty());
  EXPECT_FALSE(hotkeys->paused());
}

// Presses arriving through the platform reach the dispatch through the manager's event, in press
// order.
TEST_F(TurnPageHotKeysTest, TheHotKeyComponentsEventReachesTheDispatch) {
  hotkeys->RegisterStoredShortcuts(kStored);
  EXPECT_TRUE(platform.Press(kS));
  EXPECT_TRUE(platform.Press(kA));
  EXPECT_EQ(turns, (std::vector<TurnDirection>{TurnDirection::kPrevious, TurnDirection::kNext}));
}

TEST_F(TurnPageHotKeysTest, PauseAndActivateByTheHotKeyOrTheToggle) {
  hotkeys->RegisterStoredShortcuts(kStored);
  struct Entry {
    const char* what;
    void (*toggle)(TurnPageHotKeysTest&);
  } entries[] = {
      {"pause hotkey", [](TurnPageHotKeysTest& t) { EXPECT_TRUE(t.platform.Press(kCtrlQ)); }},
      {"toggle", [](TurnPageHotKeysTest& t) { t.hotkeys->TogglePause(); }},
  };
  // Every pairing of the pause hotkey and TogglePause is tried, for pausing and for activating,
  // and each change signals once with the new state.
  for (const Entry& pause : entries)
    for (const Entry& activate : entries) {
      SCOPED_TRACE(std::string(pause.what) + " then " + activate.what);
      pause_signals.clear();
      pause.toggle(*this);
      EXPECT_TRUE(hotkeys->paused());
      EXPECT_EQ(pause_signals, std::vector<bool>{true});
      // Paused, only the pause key stays registered, so a press of A is not caught.
      EXPECT_EQ(Registered(), ShortcutSet{kCtrlQ});
      turns.clear();
      EXPECT_FALSE(platform.Press(kA));  // typed into the focused program instead
      EXPECT_TRUE(turns.empty());

      activate.toggle(*this);
      EXPECT_FALSE(hotkeys->paused());
      EXPECT_EQ(pause_signals, (std::vector<bool>{true, false}));
      EXPECT_EQ(Registered(), (ShortcutSet{kA, kS, kCtrlQ}));
      EXPECT_TRUE(platform.Press(kA));
      EXPECT_EQ(turns, std::vector<TurnDirection>{TurnDirection::kNext});
    }
  // The pause key, registered in the paused state, is refused on activation and stays
  // registered exactly once, with no atom reference left over.
  EXPECT_EQ(platform.AtomReferences("HotKeyManagerHotKey16465"), 1);
  // Three entries remain after four pause and activate round trips, so nothing piles up.
  EXPECT_EQ(manager.Entries().size(), 3u);
}

// Without a pause key, pausing unregisters everything and leaves no atoms, and TogglePause brings
// both turn keys back.
TEST_F(TurnPageHotKeysTest, PausedWithoutAPauseKeyRegistersNothing) {
  hotkeys->RegisterStoredShortcuts({kA, kS, 0});
  hotkeys->TogglePause();
  EXPECT_TRUE(hotkeys->paused());
  EXPECT_TRUE(Registered().empty());
  EXPECT_EQ(platform.live_atoms(), 0);
  hotkeys->TogglePause();
  EXPECT_FALSE(hotkeys->paused());
  EXPECT_EQ(Registered(), (ShortcutSet{kA, kS}));
}

// The component detaches from the manager's event on destruction, so no later press reaches a
// destroyed dispatch.
TEST_F(TurnPageHotKeysTest, LetsGoOfTheHotKeyComponentsEventWhenDestroyed) {
  EXPECT_TRUE(manager.on_hotkey_pressed.attached());
  hotkeys.reset();
  EXPECT_FALSE(manager.on_hotkey_pressed.attached());
}

}  // namespace
}  // namespace tovanel::hotkeys
