// The watch between the platform's foreground reports and the turn keys.
#include "hotkeys/browser_in_front_watch.h"

#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "testing/fake_foreground.h"
#include "testing/fake_hotkeys.h"

namespace tovanel::hotkeys {
namespace {

constexpr Shortcut kA = 0x41, kS = 0x53, kCtrlQ = 0x4051;
// The predicate counts only the two browser windows as browsers. 0 stands for no window in front
// and is never a browser.
constexpr ForegroundWindow kBrowser = 0x100, kOtherBrowser = 0x101, kEditor = 0x200;

// Each test starts with the stored keys registered and the watch disabled. judged counts how often
// the watch asks the predicate, and browsers can be reassigned to stand for choosing another
// browser kind.
struct Watch : ::testing::Test {
  testing::FakeHotKeyPlatform platform;
  HotKeyManager manager{platform};
  TurnPageHotKeys hotkeys{manager, {}};
  testing::FakeForeground foreground;
  std::set<ForegroundWindow> browsers{kBrowser, kOtherBrowser};
  int judged = 0;
  BrowserInFrontWatch watch{foreground, hotkeys, [this](ForegroundWindow w) {
                              ++judged;
                              return browsers.count(w) != 0;
                            }};
  // Held means both turn keys are registered; the pause key is checked apart because it stays
  // registered in every state.
  bool TurnKeysHeld() const { return platform.IsRegistered(kA) && platform.IsRegistered(kS); }
  void SetUp() override { hotkeys.RegisterStoredShortcuts({kA, kS, kCtrlQ}); }
};

TEST_F(Watch, ListensOnlyWhileEnabledAndJudgesEachNewFront) {
  foreground.Bring(kEditor);
  EXPECT_FALSE(foreground.listening());
  EXPECT_TRUE(TurnKeysHeld());  // the option off: today's behaviour

  // Enabling starts listening, turns on the hotkeys' option and judges the window already in front
  // at once, without waiting for a foreground change.
  watch.SetEnabled(true);
  EXPECT_TRUE(foreground.listening());
  EXPECT_TRUE(hotkeys.only_with_browser_in_front());
  EXPECT_FALSE(TurnKeysHeld());  // the editor in front at the start
  EXPECT_TRUE(platform.IsRegistered(kCtrlQ));

  struct Step {
    ForegroundWindow front;
    bool held;
  } steps[] = {{kBrowser, true}, {kOtherBrowser, true}, {kEditor, false},
               {0, false},       {kBrowser, true},      {kEditor, false}};
  // Every Bring is judged anew, including 0 and a second browser, and only a browser in front
  // holds the turn keys.
  for (const Step& step : steps) {
    foreground.Bring(step.front);
    EXPECT_EQ(TurnKeysHeld(), step.held) << step.front;
  }

  // Disabling stops listening, clears the option and brings the turn keys back whatever is in
  // front, so later foreground changes are never judged.
  watch.SetEnabled(false);
  EXPECT_FALSE(foreground.listening());
  EXPECT_FALSE(hotkeys.only_with_browser_in_front());
  EXPECT_TRUE(TurnKeysHeld());
  const int judged_before = judged;
  foreground.Bring(kBrowser);
  foreground.Bring(kEditor);
  EXPECT_EQ(judged, judged_before);  // no longer told
  EXPECT_TRUE(TurnKeysHeld());
}

// With a browser already in front, enabling must not release and retake the keys. A single atom
// reference for the A key shows it was never let go.
TEST_F(Watch, ABrowserAlreadyInFrontKeepsItsKeysWhenTheOptionIsTicked) {
  foreground.Bring(kBrowser);
  watch.SetEnabled(true);
  EXPECT_TRUE(TurnKeysHeld());
  // Never let go in between: each key registered once, by its first registration.
  EXPECT_EQ(platform.AtomReferences("HotKeyManagerHotKey65"), 1);
}

// Rejudge applies the predicate to the current front window without a foreground event, so a
// changed browser list takes effect at once.
TEST_F(Watch, AnotherBrowserKindIsJudgedAgainstTheWindowInFront) {
  foreground.Bring(kBrowser);
  watch.SetEnabled(true);
  EXPECT_TRUE(TurnKeysHeld());
  browsers = {kEditor};  // the user chose another kind
  watch.Rejudge();
  EXPECT_FALSE(TurnKeysHeld());
  foreground.Bring(kEditor);
  EXPECT_TRUE(TurnKeysHeld());
}

// If the platform refuses to start reporting, the watch stays disabled and also clears an option
// set before it. Otherwise the keys would stay withheld with nothing to bring them back.
TEST_F(Watch, WhenThePlatformCannotReportTheKeysStayHeld) {
  foreground.refuse_start = true;
  foreground.Bring(kEditor);
  hotkeys.SetOnlyWithBrowserInFront(true);  // as loading does before the watch starts
  watch.SetEnabled(true);
  EXPECT_FALSE(watch.enabled());
  EXPECT_FALSE(hotkeys.only_with_browser_in_front());
  EXPECT_TRUE(TurnKeysHeld());
}

// Destroying an enabled watch stops its listener exactly once.
TEST_F(Watch, GoingAwayStopsListening) {
  testing::FakeForeground port;
  auto local =
      std::make_unique<BrowserInFrontWatch>(port, hotkeys, [](ForegroundWindow) { return false; });
  local->SetEnabled(true);
  EXPECT_TRUE(port.listening());
  local.reset();
  EXPECT_FALSE(port.listening());
  EXPECT_EQ(port.stops, 1);
}

}  // namespace
}  // namespace tovanel::hotkeys
