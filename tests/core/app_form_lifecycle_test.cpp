/*
 * Drives the main form through a FormFixture and checks its whole life: creation, showing and
 * hiding, closing, destruction, page switching and page turning. The fixture records each outside
 * effect as a line in its journal and exposes a fake window, tray, hotkey platform and file store.
 * Each test builds a fresh fixture and may seed the settings file with StoreIni before Create.
 * Many tests then clear the journal so that only the steps of the action under test are compared.
 * Expected journals are exact sequences, so any reordering of start-up or shutdown steps fails
 * here.
 */
#include <gtest/gtest.h>

#include "app_form_fixture.h"

namespace tovanel::app {
namespace {

using Steps = std::vector<std::string>;

// Registration follows the read of tovan.ini because the one hotkey comes from its hk1 line, and
// the stored picture is shown from its pic line. The window stays hidden throughout, and only the
// tray icon appears.
TEST(TfrmTurnPageLifecycle, CreationRunsItsStepsInOrderAndShowsNothing) {
  FormFixture f;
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
                           "views about:blank",
                           "register drop target",
                           "IE menu start-up",
                           "IE toolbar start-up",
                       }));
  EXPECT_FALSE(f.window.visible);
  EXPECT_FALSE(f.window.application_window_visible);
  EXPECT_TRUE(f.tray.shown);
  EXPECT_EQ(f.tray.hints, (Steps{"Tovanel"}));
  EXPECT_EQ(f.form->current_page, SettingsPage::kBasic);
  EXPECT_EQ(f.form->softLabel, "Tovanel 1.3(2008.02.12)");
  // The expected 8 is what IEMajorVersion derives from the registry Version value read during
  // creation.
  EXPECT_EQ(f.form->IEMajorVersion(), 8);
  // Hotkeys work at once, before any showing.
  EXPECT_TRUE(f.hotkey_platform.IsRegistered(kCtrlFlag | 'Q'));
}

// Exit saves in a fixed order: tovan.ini is read before it is written, and the updater swap falls
// between the settings and the two label lists.
TEST(TfrmTurnPageLifecycle, CloseWritesSettingsThenSwapsUpdaterThenWritesLists) {
  FormFixture f;
  f.Create();
  f.journal.clear();
  f.form->N2.Click();  // the tray menu's exit
  EXPECT_EQ(f.journal, (Steps{"close window", "read tovan.ini", "write tovan.ini", "swap updater",
                              "write cb1.txt", "write cb2.txt"}));
  f.journal.clear();
  // Closing must not repeat itself: once the exit has run, another FormClose records nothing, so
  // nothing is saved twice.
  f.form->FormClose();  // a second close request does nothing more
  EXPECT_TRUE(f.journal.empty());
}

// Two stored hotkeys, hk1 and hk3, give exactly two unregister steps before the handler is
// detached, after the drop target and the tray icon.
TEST(TfrmTurnPageLifecycle, EndingRevokesDropTargetRemovesTrayIconAndUnregistersHotkeys) {
  FormFixture f;
  f.StoreIni("hk1=Ctrl+Q\r\nhk3=A\r\n");
  f.Create();
  f.form->FormClose();
  f.journal.clear();
  f.Destroy();
  EXPECT_EQ(f.journal, (Steps{"revoke drop target", "tray icon removed", "unregister hotkey",
                              "unregister hotkey", "hotkeys detached"}));
  // The fake platform must end with no registrations, no installed handler and no live atoms, so
  // nothing outlives the form.
  EXPECT_TRUE(f.hotkey_platform.registered().empty());
  EXPECT_EQ(f.hotkey_platform.handlers_installed(), 0u);
  EXPECT_EQ(f.hotkey_platform.live_atoms(), 0);
}

TEST(TfrmTurnPageLifecycle, FirstShowPlacesFoldsAndChecksForUpdatesOnce) {
  // Run at two densities to check the margin scales: 20 * 96 / 96 = 20 pixels and 20 * 144 / 96 =
  // 30, so the right edge sits that far inside the 1280-wide screen and the top that far down.
  for (int dpi : {96, 144}) {
    FormFixture f;
    f.window.dpi = dpi;
    f.Create();
    f.journal.clear();
    f.form->N4.Click();  // show from the tray menu
    int margin = 20 * dpi / 96;
    ScreenRect frame = f.window.Bounds();
    EXPECT_EQ(f.window.left, 1280 - margin - frame.width()) << dpi;
    EXPECT_EQ(f.window.top, margin) << dpi;
    // The first showing collapses the settings panel to the 186-pixel client height.
    EXPECT_EQ(f.window.client_height(), 186) << dpi;
    EXPECT_FALSE(f.form->mainPanel_visible);
    EXPECT_TRUE(f.window.visible);
    EXPECT_TRUE(f.window.application_window_visible);
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "update check"), 1);

    // Later showings keep where the user left the window and its settings panel.
    f.form->SpeedButton3Click();
    f.window.MoveTo(100, 200);
    f.form->N4.Click();  // hide
    EXPECT_FALSE(f.window.visible);
    EXPECT_FALSE(f.window.application_window_visible);
    f.form->TrayIcon1Click();  // show again
    EXPECT_EQ(f.window.left, 100);
    EXPECT_EQ(f.window.top, 200);
    EXPECT_TRUE(f.form->mainPanel_visible);
    EXPECT_EQ(f.window.client_height(), 391);
    // Still one: the update check belongs to the first showing only.
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "update check"), 1);
  }
}

TEST(TfrmTurnPageLifecycle, SettingsButtonFollowsTheHeightRuleAndStaysOnScreen) {
  FormFixture f;
  f.Create();
  f.form->Show();
  // The first Show sets the collapsed height once; each settings click then toggles between 391
  // and 186, and opening may also move the window.
  EXPECT_EQ(f.window.heights_set, (std::vector<int>{186}));
  struct Case { int top; int want_top; } cases[] = {
      {100, 100},  // room enough below
      {800, 1024 - (391 + 22 + 6)},  // the bottom would leave the screen: moved up to its edge
  };
  for (const auto& c : cases) {
    f.window.MoveTo(50, c.top);
    f.form->SpeedButton3Click();
    EXPECT_TRUE(f.form->mainPanel_visible);
    EXPECT_EQ(f.window.client_height(), 391);
    EXPECT_EQ(f.window.top, c.want_top) << c.top;
    EXPECT_EQ(f.window.left, 50);
    EXPECT_LE(f.window.Bounds().bottom, 1024);
    // Collapsing again restores 186 so the next case starts from the same state.
    f.form->SpeedButton3Click();
    EXPECT_EQ(f.window.client_height(), 186);
  }
}

// Minimising hides both the window and the application window; the next toggle must show it and
// also clear a minimised state the platform still holds.
TEST(TfrmTurnPageLifecycle, ShowRestoresAMinimisedWindowAndMinimiseHides) {
  FormFixture f;
  f.Create();
  f.form->Show();
  f.form->FormMinimize();
  EXPECT_FALSE(f.window.visible);
  EXPECT_FALSE(f.window.application_window_visible);
  f.window.minimized = true;  // the platform may still hold it minimised
  f.form->ShowHideToggle();
  EXPECT_TRUE(f.window.visible);
  EXPECT_FALSE(f.window.minimized);
}

TEST(TfrmTurnPageLifecycle, Message2025ShowsOnlyAHiddenWindow) {
  FormFixture f;
  f.Create();
  f.form->WMShowAfterUpdate();
  EXPECT_TRUE(f.window.visible);
  f.journal.clear();
  // With the window already visible the handler does nothing, so the journal stays empty.
  f.form->WMShowAfterUpdate();
  EXPECT_TRUE(f.window.visible);
  EXPECT_TRUE(f.journal.empty());
}

// Label19 is a second way to the help page; Label11 starts the updater and leaves the page as the
// last case set it, help.
TEST(TfrmTurnPageLifecycle, HeaderLabelsSwitchPagesAndUpgradeStartsTheUpdater) {
  FormFixture f;
  TfrmTurnPage& form = f.Create();
  struct Case { ui::Button* label; SettingsPage page; } cases[] = {
      {&form.Label14, SettingsPage::kAdvanced}, {&form.Label12, SettingsPage::kHelp},
      {&form.Label15, SettingsPage::kAbout},    {&form.Label13, SettingsPage::kBasic},
      {&form.Label19, SettingsPage::kHelp},
  };
  for (const auto& c : cases) {
    c.label->Click();
    EXPECT_EQ(form.current_page, c.page);
  }
  f.journal.clear();
  form.Label11.Click();
  EXPECT_EQ(f.journal, (Steps{"start updater"}));
  EXPECT_EQ(form.current_page, SettingsPage::kHelp);
}

// The update check is tied to the first showing, so a form closed without ever being shown saves
// its files but never checks.
TEST(TfrmTurnPageLifecycle, NeverShownStillSavesAndNeverChecksForUpdates) {
  FormFixture f;
  f.Create();
  f.form->N2.Click();
  EXPECT_TRUE(f.files.Exists(f.Path("tovan.ini")));
  EXPECT_TRUE(f.files.Exists(f.Path("cb1.txt")));
  EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "update check"), 0);
}

// The fake page has the previous link at index 0 and the next link at index 1; SpeedButton1 and
// the hk1 key A click the next link, and SpeedButton2 clicks the previous one.
TEST(TfrmTurnPageLifecycle, ArrowButtonsAndHotkeysTurnPagesInTheSelectedBrowser) {
  FormFixture f;
  f.StoreIni("hk1=A\r\n");
  auto page = testing::FakeBrowser::Showing("http://forum/1");
  page->AddLink("上一页").AddLink("下一页");
  f.scene.OpenWindow(pageturn::BrowserKind::kInternetExplorer, page);
  TfrmTurnPage& form = f.Create();
  form.SpeedButton1.Click();
  EXPECT_EQ(page->ClickedLink(), 1);
  EXPECT_EQ(f.browser_work.runs, 1);  // the turn ran under the bound on browser work
  form.SpeedButton2.Click();
  EXPECT_EQ(page->links[0].clicks, 1);
  EXPECT_EQ(form.cb2.items(), (std::vector<std::string>{"上一页"}));  // joined its list
  EXPECT_TRUE(f.hotkey_platform.Press('A'));
  // Two clicks on the next link so far: one from SpeedButton1 and one from the hotkey.
  EXPECT_EQ(page->links[1].clicks, 2);
  // Pausing from the tray menu takes the hotkey away and greys the tray; the buttons still work.
  form.N1.Click();
  EXPECT_TRUE(form.N1.checked);
  // Image 1 is the paused tray image.
  EXPECT_EQ(f.tray.images.back(), 1);
  EXPECT_FALSE(f.hotkey_platform.Press('A'));
  form.SpeedButton1.Click();
  EXPECT_EQ(page->links[1].clicks, 3);
}

// The scripted user appends Next and confirms; SpeedButton5 edits cb1's list and SpeedButton6
// edits cb2's.
TEST(TfrmTurnPageLifecycle, ListButtonsEditTheirOwnLists) {
  FormFixture f;
  TfrmTurnPage& form = f.Create();
  f.item_dialog.user = [](TfrmItem& item) {
    item.memo += "Next\r\n";
    item.SpeedButton1Click();
  };
  form.SpeedButton5.Click();
  EXPECT_EQ(f.item_dialog.shown_texts.back(), "下一页\r\n");
  EXPECT_EQ(form.cb1.items(), (std::vector<std::string>{"Next", "下一页"}));
  form.SpeedButton6.Click();
  // cb2's list starts empty, so the editor receives empty text; afterwards the list holds only the
  // typed line while cb2 keeps its default label.
  EXPECT_EQ(f.item_dialog.shown_texts.back(), "");
  EXPECT_EQ(form.cb2.items(), (std::vector<std::string>{"Next"}));
  EXPECT_EQ(form.cb2.text(), "上一页");
}

}  // namespace
}  // namespace tovanel::app
