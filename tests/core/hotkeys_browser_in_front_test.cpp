// The turn keys held only while the browser is in front: which keys are registered for each
// combination of the option, the paused state and the browser's place, whatever order these
// came in, and how key changes and presses fit in.
#include <algorithm>
#include <array>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "hotkeys/turn_page_hotkeys.h"
#include "testing/fake_hotkeys.h"

namespace tovanel::hotkeys {
namespace {

using testing::FakeHotKeyPlatform;
using ShortcutSet = std::set<Shortcut>;
using State = TurnKeysState;

constexpr Shortcut kA = 0x41, kS = 0x53, kF8 = 0x77;
constexpr Shortcut kCtrlQ = 0x4051, kCtrlW = 0x4057;
constexpr TurnPageShortcuts kStored{kA, kS, kCtrlQ};

struct Front {
  FakeHotKeyPlatform platform;
  HotKeyManager manager{platform};
  std::vector<TurnDirection> turns;
  std::vector<bool> pause_signals;
  std::vector<State> front_signals;
  TurnPageHotKeys hotkeys{manager,
                          {[this](TurnDirection d) { turns.push_back(d); },
                           [this](bool paused) { pause_signals.push_back(paused); },
                           [this](State s) { front_signals.push_back(s); }}};

  ShortcutSet Registered() const {
    ShortcutSet result;
    for (const auto& [shortcut, id] : platform.registered()) result.insert(shortcut);
    return result;
  }
};

// One row: the three inputs and what they come to.
struct Row {
  bool option, paused, in_front;
  ShortcutSet registered;
  State state;
};
const Row kRows[] = {
    {false, false, false, {kA, kS, kCtrlQ}, State::kActive},
    {false, false, true, {kA, kS, kCtrlQ}, State::kActive},
    {false, true, false, {kCtrlQ}, State::kPaused},
    {false, true, true, {kCtrlQ}, State::kPaused},
    {true, false, false, {kCtrlQ}, State::kWaitingForBrowser},
    {true, false, true, {kA, kS, kCtrlQ}, State::kActive},
    {true, true, false, {kCtrlQ}, State::kPaused},
    {true, true, true, {kCtrlQ}, State::kPaused},
};

std::string Describe(const Row& row) {
  return std::string(row.option ? "option on" : "option off") + (row.paused ? ", paused" : "") +
         (row.in_front ? ", browser in front" : ", browser behind");
}

TEST(BrowserInFront, EveryCombinationInEveryOrderHoldsTheRightKeys) {
  enum Input { kOption, kPause, kFront };
  for (const Row& row : kRows) {
    std::array<Input, 3> order{kOption, kPause, kFront};
    do {
      SCOPED_TRACE(Describe(row) + ", inputs in order " + std::to_string(order[0]) +
                   std::to_string(order[1]) + std::to_string(order[2]));
      Front f;
      f.hotkeys.RegisterStoredShortcuts(kStored);
      for (Input input : order) {
        if (input == kOption) f.hotkeys.SetOnlyWithBrowserInFront(row.option);
        if (input == kPause && row.paused) f.hotkeys.TogglePause();
        if (input == kFront) f.hotkeys.SetBrowserInFront(row.in_front);
      }
      EXPECT_EQ(f.Registered(), row.registered);
      EXPECT_EQ(f.hotkeys.state(), row.state);
      // Each combination holds one atom reference per registered key, none left over.
      EXPECT_EQ(f.platform.live_atoms(), int(row.registered.size()));
      // A key that is not held types its letter in the program in front.
      EXPECT_EQ(f.platform.Press(kA), row.registered.count(kA) == 1);
      EXPECT_EQ(f.turns.size(), row.registered.count(kA));
      // The pause key works in every state.
      EXPECT_TRUE(f.platform.Press(kCtrlQ));
      EXPECT_EQ(f.hotkeys.paused(), !row.paused);
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

TEST(BrowserInFront, StartingWithTheOptionOnRegistersOnlyThePauseKeyUntilTheBrowserComes) {
  Front f;
  f.hotkeys.SetOnlyWithBrowserInFront(true);
  f.hotkeys.RegisterStoredShortcuts(kStored);
  EXPECT_EQ(f.Registered(), ShortcutSet{kCtrlQ});
  f.hotkeys.SetBrowserInFront(true);
  EXPECT_EQ(f.Registered(), (ShortcutSet{kA, kS, kCtrlQ}));
}

TEST(BrowserInFront, SwitchingInAndOutRegistersTheTurnKeysAndSignalsEachChange) {
  Front f;
  f.hotkeys.RegisterStoredShortcuts(kStored);
  f.hotkeys.SetOnlyWithBrowserInFront(true);
  EXPECT_EQ(f.front_signals, std::vector<State>{State::kWaitingForBrowser});
  for (int round = 0; round < 3; ++round) {
    f.hotkeys.SetBrowserInFront(true);
    EXPECT_EQ(f.Registered(), (ShortcutSet{kA, kS, kCtrlQ}));
    f.hotkeys.SetBrowserInFront(true);  // the same place again: nothing to do
    f.hotkeys.SetBrowserInFront(false);
    EXPECT_EQ(f.Registered(), ShortcutSet{kCtrlQ});
  }
  EXPECT_EQ(f.front_signals.size(), 7u);
  EXPECT_EQ(f.front_signals.back(), State::kWaitingForBrowser);
  EXPECT_EQ(f.platform.live_atoms(), 1);
  // The pause key stayed registered throughout: never let go, never taken twice.
  EXPECT_EQ(f.platform.AtomReferences("HotKeyManagerHotKey16465"), 1);

  // Paused, the browser's comings and goings register nothing and signal nothing.
  f.hotkeys.TogglePause();
  f.front_signals.clear();
  f.hotkeys.SetBrowserInFront(true);
  f.hotkeys.SetBrowserInFront(false);
  f.hotkeys.SetBrowserInFront(true);
  EXPECT_EQ(f.Registered(), ShortcutSet{kCtrlQ});
  EXPECT_TRUE(f.front_signals.empty());
  // Activating with the browser in front registers all three.
  f.hotkeys.TogglePause();
  EXPECT_EQ(f.Registered(), (ShortcutSet{kA, kS, kCtrlQ}));

  // The option off: today's behaviour, whatever the foreground.
  f.hotkeys.SetBrowserInFront(false);
  f.front_signals.clear();
  f.hotkeys.SetOnlyWithBrowserInFront(false);
  EXPECT_EQ(f.Registered(), (ShortcutSet{kA, kS, kCtrlQ}));
  EXPECT_EQ(f.front_signals, std::vector<State>{State::kActive});
  f.hotkeys.SetBrowserInFront(true);
  f.hotkeys.SetBrowserInFront(false);
  EXPECT_EQ(f.Registered(), (ShortcutSet{kA, kS, kCtrlQ}));
  EXPECT_EQ(f.front_signals.size(), 1u);
}

TEST(BrowserInFront, APressQueuedBeforeTheBrowserLeftIsNotActedOn) {
  Front f;
  f.hotkeys.RegisterStoredShortcuts(kStored);
  f.hotkeys.SetOnlyWithBrowserInFront(true);
  f.hotkeys.SetBrowserInFront(true);
  f.hotkeys.OnHotKeyPressed(kA, 0);
  EXPECT_EQ(f.turns.size(), 1u);
  f.hotkeys.SetBrowserInFront(false);
  f.hotkeys.OnHotKeyPressed(kA, 0);
  f.hotkeys.OnHotKeyPressed(kS, 0);
  EXPECT_EQ(f.turns.size(), 1u);
  f.hotkeys.OnHotKeyPressed(kCtrlQ, 0);  // the pause key still toggles
  EXPECT_TRUE(f.hotkeys.paused());
}

// Confirming new keys tests each one with the platform, then holds the turn keys only where
// they are wanted.
TEST(BrowserInFront, ConfirmingKeysWithTheBrowserBehind) {
  struct Case {
    const char* what;
    bool paused, in_front;
    Shortcut taken_by_other;
    ConfirmOutcome::Result result;
    ShortcutSet registered;
  } cases[] = {
      {"behind", false, false, 0, ConfirmOutcome::Result::kConfirmed, {kCtrlW}},
      {"in front", false, true, 0, ConfirmOutcome::Result::kConfirmed, {kF8, kS, kCtrlW}},
      {"paused in front", true, true, 0, ConfirmOutcome::Result::kConfirmed, {kCtrlW}},
      {"behind, new key taken", false, false, kF8, ConfirmOutcome::Result::kRefused, {kCtrlQ}},
      // The refused slot and those after it keep their old keys.
      {"in front, new key taken",
       false,
       true,
       kF8,
       ConfirmOutcome::Result::kRefused,
       {kA, kS, kCtrlQ}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Front f;
    f.hotkeys.RegisterStoredShortcuts(kStored);
    f.hotkeys.SetOnlyWithBrowserInFront(true);
    f.hotkeys.SetBrowserInFront(c.in_front);
    if (c.paused) f.hotkeys.TogglePause();
    if (c.taken_by_other) f.platform.TakenByOtherProgram(c.taken_by_other);
    EXPECT_EQ(f.hotkeys.Confirm({kF8, kS, kCtrlW}).result, c.result);
    EXPECT_EQ(f.Registered(), c.registered);
    // Coming to the front afterwards holds what was confirmed.
    f.hotkeys.SetBrowserInFront(false);
    f.hotkeys.SetBrowserInFront(true);
    if (!c.paused) {
      for (Shortcut turn : {f.hotkeys.confirmed().next, f.hotkeys.confirmed().previous})
        EXPECT_EQ(f.platform.IsRegistered(turn), turn != c.taken_by_other) << turn;
    }
  }
}

}  // namespace
}  // namespace tovanel::hotkeys
