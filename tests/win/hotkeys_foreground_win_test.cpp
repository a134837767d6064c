// The foreground reports, out of context: each window of another process that comes to the
// front is reported to the hooking thread through its message loop. Under Wine, which raises
// no foreground event, the report comes with the first key pressed in the new front window.
#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "hotkeys/foreground_port_win.h"
#include "testing/testbrowser_process_win.h"
#include "testing/xdotool_win.h"

namespace tovanel::testing {
namespace {

// Brings the window to the front and presses Shift there, as a user switching to it and
// typing would.
void BringToFront(HWND window) {
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  BringWindowToTop(window);
  SetForegroundWindow(window);
  INPUT keys[2] = {};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = VK_SHIFT;
  }
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

TEST(ForegroundPort, ReportsEachWindowThatComesToTheFrontUntilStopped) {
  // Two programs: an Internet Explorer window and a TheWorld window.
  TestBrowserProcess browser(
      TestBrowserOptions{.layout = "0", .pages = {TestPagePath("story/chapter2.html")}});
  TestBrowserProcess other(
      TestBrowserOptions{.layout = "2", .pages = {TestPagePath("story/chapter3.html")}});
  ASSERT_TRUE(browser.ready());
  ASSERT_TRUE(other.ready());

  hotkeys::WinForegroundPort port;
  std::vector<HWND> seen;
  ASSERT_TRUE(port.Start([&](hotkeys::ForegroundWindow w) { seen.push_back(HWND(w)); }));
  // A second port cannot listen at the same time.
  hotkeys::WinForegroundPort second;
  EXPECT_FALSE(second.Start([](hotkeys::ForegroundWindow) {}));

  for (int round = 0; round < 3; ++round) {
    for (HWND front : {browser.top_window(), other.top_window()}) {
      seen.clear();
      BringToFront(front);
      EXPECT_TRUE(PumpMessagesUntil([&] { return !seen.empty() && seen.back() == front; }, 5000))
          << "round " << round << ", " << (front == other.top_window() ? "other" : "browser");
      EXPECT_EQ(HWND(port.Current()), front);
    }
  }
  port.Stop();
  seen.clear();
  BringToFront(browser.top_window());
  // The front has changed once GetForegroundWindow says so; a report would have been queued
  // by then and is delivered by the pump that follows.
  ASSERT_TRUE(
      PumpMessagesUntil([&] { return GetForegroundWindow() == browser.top_window(); }, 5000));
  PumpMessagesUntil([] { return false; }, 0);
  EXPECT_TRUE(seen.empty());
  // Free again: another port may listen now.
  EXPECT_TRUE(second.Start([](hotkeys::ForegroundWindow) {}));
}

}  // namespace
}  // namespace tovanel::testing
