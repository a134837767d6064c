/*
 * Runs a ToolWindow from creation to destruction through ToolWindowFixture and compares the
 * journal with the expected order of steps for creation, closing and ending. Other tests use the
 * tray menu, the header links and the buttons, then check the fake screen's position and height,
 * the settings page shown, update checks, page turns by button and hotkey, and the label list
 * dialogs. The ending test closes the window and clears the journal before Destroy, so only the
 * teardown steps are compared.
 */
#include <gtest/gtest.h>

#include "app_tool_window_fixture.h"

namespace tovanel::app {
namespace {

using Steps = std::vector<std::string>;

TEST(ToolWindowLifecycle, CreationRunsItsStepsInOrderAndShowsNothing) {
  ToolWindowFixture f;
  // hk1 gives the hotkey that is registered during creation, and pic gives the picture shown after
  // the settings are read.
  f.StoreIni("hk1=Ctrl+Q\r\npic=C:\\me.jpg\r\n");
  f.Create();
  EXPECT_EQ(f.journal, (Steps{
                           "tray icon added",
                           "hotkeys attached",
                           "keep designed picture",
                           "read cb1.txt",
                           "read cb2.txt",
                           "read tovan.ini",
                           "show stored picture C:\\me.jpg",
                           "register hotkey",
                           "read registry Version",
                           "register drop target",
                           "IE menu start-up",
                           "IE toolbar start-up",
                       }));
  EXPECT_FALSE(f.screen.visible);
  EXPECT_FALSE(f.screen.application_window_visible);
  EXPECT_TRUE(f.tray.shown);
  EXPECT_EQ(f.tray.hints, (Steps{"Tovanel"}));
  EXPECT_EQ(f.tool_window->controls.current_page, SettingsPage::kBasic);
  EXPECT_EQ(f.tool_window->controls.product_line, "Tovanel 1.3(2008.02.12)");
  EXPECT_EQ(f.tool_window->ie_major_version(), 8);
  // Hotkeys work at once, before any showing.
  EXPECT_TRUE(f.hotkey_platform.IsRegistered(kCtrlFlag | 'Q'));
}

TEST(ToolWindowLifecycle, CloseWritesSettingsThenSwapsUpdaterThenWritesLists) {
  ToolWindowFixture f;
  f.Create();
  f.journal.clear();
  f.tool_window->controls.exit_menu_item.Click();  // the tray menu's exit
  EXPECT_EQ(f.journal, (Steps{"close window", "read tovan.ini", "write tovan.ini", "swap updater",
                              "write cb1.txt", "write cb2.txt"}));
  f.journal.clear();
  f.tool_window->OnClosing();  // a second close request does nothing more
  EXPECT_TRUE(f.journal.empty());
}

TEST(ToolWindowLifecycle, EndingRevokesDropTargetRemovesTrayIconAndUnregistersHotkeys) {
  ToolWindowFixture f;
  // Two hotkeys are stored, so two unregistrations are expected at the end.
  f.StoreIni("hk1=Ctrl+Q\r\nhk3=A\r\n");
  f.Create();
  f.tool_window->OnClosing();
  f.journal.clear();
  f.Destroy();
  EXPECT_EQ(f.journal, (Steps{"revoke drop target", "tray icon removed", "unregister hotkey",
                              "unregister hotkey", "hotkeys detached"}));
  EXPECT_TRUE(f.hotkey_platform.registered().empty());
  EXPECT_EQ(f.hotkey_platform.handlers_installed(), 0u);
  EXPECT_EQ(f.hotkey_platform.live_atoms(), 0);
}

TEST(ToolWindowLifecycle, FirstShowPlacesFoldsAndChecksForUpdatesOnce) {
  for (int dpi : {96, 144}) {
    ToolWindowFixture f;
    f.screen.dpi = dpi;
    f.Create();
    f.journal.clear();
    f.tool_window->controls.show_hide_menu_item.Click();  // show from the tray menu
    // At 144 dpi the margin is 20 * 144 / 96 = 30 pixels; at 96 dpi it is 20.
    int margin = 20 * dpi / 96;
    ScreenRect frame = f.screen.Bounds();
    // The window's right edge sits one margin in from the right side of the 1280-pixel screen.
    EXPECT_EQ(f.screen.left, 1280 - margin - frame.width()) << dpi;
    EXPECT_EQ(f.screen.top, margin) << dpi;
    // 186 is the client height with the settings panel folded away, and it is the same at both dpi
    // values.
    EXPECT_EQ(f.screen.client_height(), 186) << dpi;
    EXPECT_FALSE(f.tool_window->controls.settings_panel_visible);
    EXPECT_TRUE(f.screen.visible);
    EXPECT_TRUE(f.screen.application_window_visible);
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "update check"), 1);

    // Later showings keep where the user left the window and its settings panel.
    f.tool_window->OnSettingsClicked();
    f.screen.MoveTo(100, 200);
    f.tool_window->controls.show_hide_menu_item.Click();  // hide
    EXPECT_FALSE(f.screen.visible);
    EXPECT_FALSE(f.screen.application_window_visible);
    f.tool_window->OnTrayIconClicked();  // show again
    EXPECT_EQ(f.screen.left, 100);
    EXPECT_EQ(f.screen.top, 200);
    EXPECT_TRUE(f.tool_window->controls.settings_panel_visible);
    // 391 is the client height with the settings panel shown.
    EXPECT_EQ(f.screen.client_height(), 391);
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "update check"), 1);
  }
}

TEST(ToolWindowLifecycle, SettingsButtonFollowsTheHeightRuleAndStaysOnScreen) {
  ToolWindowFixture f;
  f.Create();
  f.tool_window->Show();
  EXPECT_EQ(f.screen.heights_set, (std::vector<int>{186}));
  struct Case {
    int top;
    int want_top;
  } cases[] = {
      {100, 100},                    // room enough below
      {800, 1024 - (391 + 22 + 6)},  // the bottom would leave the screen: moved up to its edge
  };
  for (const auto& c : cases) {
    f.screen.MoveTo(50, c.top);
    f.tool_window->OnSettingsClicked();
    EXPECT_TRUE(f.tool_window->controls.settings_panel_visible);
    EXPECT_EQ(f.screen.client_height(), 391);
    EXPECT_EQ(f.screen.top, c.want_top) << c.top;
    EXPECT_EQ(f.screen.left, 50);
    EXPECT_LE(f.screen.Bounds().bottom, 1024);
    // Clicking again folds the panel back to 186, so each case starts with the panel hidden.
    f.tool_window->OnSettingsClicked();
    EXPECT_EQ(f.screen.client_height(), 186);
  }
}

TEST(ToolWindowLifecycle, ShowRestoresAMinimisedWindowAndMinimiseHides) {
  ToolWindowFixture f;
  f.Create();
  f.tool_window->Show();
  // Minimising hides both the tool window and the application window.
  f.tool_window->OnMinimizing();
  EXPECT_FALSE(f.screen.visible);
  EXPECT_FALSE(f.screen.application_window_visible);
  f.screen.minimized = true;  // the platform may still hold it minimised
  f.tool_window->ShowHideToggle();
  EXPECT_TRUE(f.screen.visible);
  EXPECT_FALSE(f.screen.minimized);
}

TEST(ToolWindowLifecycle, Message2025ShowsOnlyAHiddenWindow) {
  ToolWindowFixture f;
  f.Create();
  // The first call shows the hidden window; the second finds it already visible and adds nothing
  // to the journal.
  f.tool_window->OnUpdaterDone();
  EXPECT_TRUE(f.screen.visible);
  f.journal.clear();
  f.tool_window->OnUpdaterDone();
  EXPECT_TRUE(f.screen.visible);
  EXPECT_TRUE(f.journal.empty());
}

TEST(ToolWindowLifecycle, HeaderLabelsSwitchPagesAndUpgradeStartsTheUpdater) {
  ToolWindowFixture f;
  ToolWindow& tool_window = f.Create();
  ToolWindowControls& c = tool_window.controls;
  struct Case {
    ui::Button* label;
    SettingsPage page;
  } cases[] = {
      {&c.advanced_page_link, SettingsPage::kAdvanced}, {&c.help_page_link, SettingsPage::kHelp},
      {&c.about_page_link, SettingsPage::kAbout},       {&c.basic_page_link, SettingsPage::kBasic},
      {&c.feedback_link, SettingsPage::kHelp},
  };
  for (const auto& step : cases) {
    step.label->Click();
    EXPECT_EQ(c.current_page, step.page);
  }
  f.journal.clear();
  // The upgrade link starts the updater and leaves the current page unchanged.
  c.upgrade_link.Click();
  EXPECT_EQ(f.journal, (Steps{"start updater"}));
  EXPECT_EQ(c.current_page, SettingsPage::kHelp);
}

TEST(ToolWindowLifecycle, NeverShownStillSavesAndNeverChecksForUpdates) {
  ToolWindowFixture f;
  f.Create();
  f.tool_window->controls.exit_menu_item.Click();
  // Exit writes the settings and the lists even though the window was never shown, but the update
  // check belongs only to a first showing.
  EXPECT_TRUE(f.files.Exists(f.Path("tovan.ini")));
  EXPECT_TRUE(f.files.Exists(f.Path("cb1.txt")));
  EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "update check"), 0);
}

TEST(ToolWindowLifecycle, ArrowButtonsAndHotkeysTurnPagesInTheSelectedBrowser) {
  ToolWindowFixture f;
  f.StoreIni("hk1=A\r\n");
  auto page = testing::FakeBrowser::Showing("http://forum/1");
  page->AddLink("上一页").AddLink("下一页");
  f.scene.OpenWindow(pageturn::BrowserKind::kInternetExplorer, page);
  ToolWindow& tool_window = f.Create();
  ToolWindowControls& c = tool_window.controls;
  c.next_page_button.Click();
  EXPECT_EQ(page->ClickedLink(), 1);
  EXPECT_EQ(f.browser_work.runs, 1);  // the turn ran under the bound on browser work
  c.previous_page_button.Click();
  EXPECT_EQ(page->links[0].clicks, 1);
  EXPECT_EQ(c.previous_label_box.items(), (std::vector<std::string>{"上一页"}));  // joined its list
  // hk1=A binds A to the next-page turn, so the press clicks link 1 a second time.
  EXPECT_TRUE(f.hotkey_platform.Press('A'));
  EXPECT_EQ(page->links[1].clicks, 2);
  // Pausing from the tray menu takes the hotkey away and greys the tray; the buttons still work.
  c.pause_menu_item.Click();
  EXPECT_TRUE(c.pause_menu_item.checked);
  EXPECT_EQ(f.tray.images.back(), 1);
  // Pausing unregistered the hotkey, so pressing A reaches nothing.
  EXPECT_FALSE(f.hotkey_platform.Press('A'));
  c.next_page_button.Click();
  EXPECT_EQ(page->links[1].clicks, 3);
}

TEST(ToolWindowLifecycle, ListButtonsEditTheirOwnLists) {
  ToolWindowFixture f;
  ToolWindow& tool_window = f.Create();
  ToolWindowControls& c = tool_window.controls;
  // The scripted user adds a Next line to whatever text the dialog shows, then confirms.
  f.label_list_dialog.user = [](LabelListEditor& editor) {
    editor.memo += "Next\r\n";
    editor.OnOkClicked();
  };
  c.edit_next_labels_button.Click();
  // The next list starts with one label, so the dialog shows that label followed by a line end.
  EXPECT_EQ(f.label_list_dialog.shown_texts.back(), "下一页\r\n");
  EXPECT_EQ(c.next_label_box.items(), (std::vector<std::string>{"Next", "下一页"}));
  c.edit_previous_labels_button.Click();
  // The previous list starts empty, so the dialog shows an empty text and the list ends up holding
  // just Next.
  EXPECT_EQ(f.label_list_dialog.shown_texts.back(), "");
  EXPECT_EQ(c.previous_label_box.items(), (std::vector<std::string>{"Next"}));
  // The box's text is kept even though it is not in the new list.
  EXPECT_EQ(c.previous_label_box.text(), "上一页");
}

}  // namespace
}  // namespace tovanel::app
