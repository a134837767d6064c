// The tool window with its turn keys held only while the chosen browser is in front: loading
// the option, the tick box, the browser kind box and the tray hint.
#include <gtest/gtest.h>

#include "app_tool_window_fixture.h"
#include "pageturn/browser_kinds.h"

namespace tovanel::app {
namespace {

constexpr Shortcut kF8 = 0x77, kF7 = 0x76, kCtrlQ = 0x4000 | 'Q';

struct BrowserInFrontWindow : ::testing::Test {
  void SetUp() override {
    f.key_names.Set(0x77, "F8");
    f.key_names.Set(0x76, "F7");
  }
  bool TurnKeysHeld() const {
    return f.hotkey_platform.IsRegistered(kF8) && f.hotkey_platform.IsRegistered(kF7);
  }
  bool TurnKeysFree() const {
    return !f.hotkey_platform.IsRegistered(kF8) && !f.hotkey_platform.IsRegistered(kF7);
  }
  ToolWindowFixture f;
  WindowHandle ie = f.scene.OpenWindow(pageturn::BrowserKind::kInternetExplorer,
                                       testing::FakeBrowser::Showing("http://page/"));
  WindowHandle world = f.scene.OpenWindow(pageturn::BrowserKind::kTheWorld,
                                          testing::FakeBrowser::Showing("http://world/"));
  WindowHandle editor = f.scene.desktop.TopLevel("Notepad", "notes");
};

TEST_F(BrowserInFrontWindow, StoredOptionHoldsTheTurnKeysOnlyWhileTheBrowserIsInFront) {
  struct Case {
    const char* ini;
    bool browser_in_front_at_start;
    bool held_at_start;
    bool listening;
  } cases[] = {
      {"fgonly=1\r\n", true, true, true},
      {"fgonly=1\r\n", false, false, true},
      {"fgonly=0\r\n", false, true, false},
      {"", false, true, false},  // a file from before the option: off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ini) + (c.browser_in_front_at_start ? " in front" : " behind"));
    ToolWindowFixture g;
    g.key_names.Set(0x77, "F8");
    g.key_names.Set(0x76, "F7");
    WindowHandle browser = g.scene.OpenWindow(pageturn::BrowserKind::kInternetExplorer,
                                              testing::FakeBrowser::Showing("http://page/"));
    WindowHandle other = g.scene.desktop.TopLevel("Notepad");
    g.foreground.current = c.browser_in_front_at_start ? browser : other;
    g.StoreIni(std::string("hk1=F8\r\nhk2=F7\r\nhk3=Ctrl+Q\r\nie=0\r\n") + c.ini);
    g.Create();
    EXPECT_EQ(g.hotkey_platform.IsRegistered(kF8), c.held_at_start);
    EXPECT_EQ(g.hotkey_platform.IsRegistered(kF7), c.held_at_start);
    EXPECT_TRUE(g.hotkey_platform.IsRegistered(kCtrlQ));
    EXPECT_EQ(g.foreground.listening(), c.listening);
  }
}

TEST_F(BrowserInFrontWindow, TheFrontMovesTheKeysAndTheTrayHintSaysWhere) {
  f.foreground.current = editor;
  f.StoreIni("hk1=F8\r\nhk2=F7\r\nhk3=Ctrl+Q\r\nie=0\r\nfgonly=1\r\n");
  ToolWindow& tool_window = f.Create();
  EXPECT_TRUE(TurnKeysFree());
  EXPECT_EQ(f.tray.hints.back(), kWaitingTrayHint);

  f.foreground.Bring(ie);
  EXPECT_TRUE(TurnKeysHeld());
  EXPECT_EQ(f.tray.hints.back(), kInFrontTrayHint);
  f.foreground.Bring(world);  // another kind's window
  EXPECT_TRUE(TurnKeysFree());
  EXPECT_EQ(f.tray.hints.back(), kWaitingTrayHint);

  // Choosing that kind judges the window in front again.
  tool_window.controls.browser_kind_box.Select(int(pageturn::BrowserKind::kTheWorld));
  EXPECT_TRUE(TurnKeysHeld());

  // Paused: nothing is held but the pause key, whatever comes to the front.
  tool_window.controls.pause_menu_item.Click();
  EXPECT_EQ(f.tray.hints.back(), kPausedTrayHint);
  f.foreground.Bring(editor);
  f.foreground.Bring(world);
  EXPECT_TRUE(TurnKeysFree());
  EXPECT_TRUE(f.hotkey_platform.IsRegistered(kCtrlQ));
  tool_window.controls.pause_menu_item.Click();
  EXPECT_TRUE(TurnKeysHeld());
  EXPECT_EQ(f.tray.hints.back(), kInFrontTrayHint);
  f.foreground.Bring(editor);
  tool_window.controls.pause_menu_item.Click();
  tool_window.controls.pause_menu_item.Click();
  EXPECT_TRUE(TurnKeysFree());  // activated, but the browser is not in front
  EXPECT_EQ(f.tray.hints.back(), kWaitingTrayHint);

  // Unticking the option holds the keys again and stops listening; ticking starts again.
  tool_window.controls.browser_in_front_check.Click();
  EXPECT_TRUE(TurnKeysHeld());
  EXPECT_FALSE(f.foreground.listening());
  EXPECT_EQ(f.tray.hints.back(), kActiveTrayHint);
  tool_window.controls.browser_in_front_check.Click();
  EXPECT_TRUE(f.foreground.listening());
  EXPECT_TRUE(TurnKeysFree());

  // In front again, with its kind chosen, the key comes to the program.
  f.foreground.Bring(ie);
  tool_window.controls.browser_kind_box.Select(0);
  EXPECT_TRUE(f.hotkey_platform.Press(kF8));

  tool_window.OnClosing();
  EXPECT_NE(f.Ini().find("fgonly=1"), std::string::npos);
  f.Destroy();
  EXPECT_FALSE(f.foreground.listening());
}

}  // namespace
}  // namespace tovanel::app
