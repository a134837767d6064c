// The foreground reports of the win-event hook, out of context: each window another process
// brings to the front is reported to the hooking thread through its message loop.
#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "hotkeys/foreground_port_win.h"
#include "testing/testbrowser_process_win.h"
#include "testing/xdotool_win.h"

namespace tovanel::testing {
namespace {

// A plain top-level window of this process, to take the front from the browser.
struct OwnWindow {
  OwnWindow() {
    window = CreateWindowExW(0, L"STATIC", L"foreground test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                             10, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~OwnWindow() { DestroyWindow(window); }
  HWND window;
};

void BringToFront(HWND window) {
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  BringWindowToTop(window);
  SetForegroundWindow(window);
}

TEST(ForegroundPort, ReportsEachWindowThatComesToTheFrontUntilStopped) {
  TestBrowserOptions options;
  options.layout = "0";
  options.pages = {TestPagePath("story/chapter2.html")};
  TestBrowserProcess browser(options);
  ASSERT_TRUE(browser.ready());
  OwnWindow own;
  ASSERT_TRUE(own.window);

  hotkeys::WinForegroundPort port;
  std::vector<HWND> seen;
  ASSERT_TRUE(port.Start([&](hotkeys::ForegroundWindow w) { seen.push_back(HWND(w)); }));
  // A second port cannot listen at the same time.
  hotkeys::WinForegroundPort second;
  EXPECT_FALSE(second.Start([](hotkeys::ForegroundWindow) {}));

  for (int round = 0; round < 3; ++round) {
    for (HWND front : {browser.top_window(), own.window}) {
      seen.clear();
      BringToFront(front);
      EXPECT_TRUE(PumpMessagesUntil([&] { return !seen.empty() && seen.back() == front; }, 5000))
          << "round " << round << ", " << (front == own.window ? "own window" : "browser");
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
