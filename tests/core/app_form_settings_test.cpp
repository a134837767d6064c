/*
 * Checks how the main form reads its settings file and two label lists at creation and writes them
 * back on close. It covers the defaults of a first start and which stored values the controls
 * take. It also covers how the address filter governs two checkboxes, and how odd browser indexes
 * and hotkey notations are read. Finally it checks that user edits survive a restart. ConfigKeys
 * parses the written ini back into a key map so tests compare values regardless of line order.
 */
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "app_form_fixture.h"

namespace tovanel::app {
namespace {

using Items = std::vector<std::string>;

// The key=value lines of the settings file's [config] section, by key.
std::map<std::string, std::string> ConfigKeys(const std::string& ini, int* line_count = nullptr) {
  std::map<std::string, std::string> keys;
  std::istringstream in(ini);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    // getline leaves the CR of a CRLF ending in place; dropping it keeps it out of the stored
    // values.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto eq = line.find('=');
    // Lines without '=', such as the section header, are neither stored nor counted.
    if (eq == std::string::npos) continue;
    // Splits at the first '=', so a value may itself contain '='; a repeated key keeps its last
    // value yet is counted twice, which the line count exposes.
    keys[line.substr(0, eq)] = line.substr(eq + 1);
    ++count;
  }
  if (line_count) *line_count = count;
  return keys;
}

TEST(TfrmTurnPageSettings, FirstStartInAnEmptyFolderThenClose) {
  FormFixture f;
  TfrmTurnPage& form = f.Create();
  // With no files present, cb1 holds its default label both as text and as its one list item,
  // while cb2 shows its label over an empty list.
  EXPECT_EQ(form.cb1.text(), "下一页");
  EXPECT_EQ(form.cb1.items(), (Items{"下一页"}));
  EXPECT_EQ(form.cb2.text(), "上一页");
  EXPECT_TRUE(form.cb2.items().empty());
  EXPECT_TRUE(form.cb1.sorted() && form.cb2.sorted());
  EXPECT_EQ(form.cbie.selected(), 0);
  EXPECT_EQ(form.cbie.text(), "IE");
  // Fourteen choices means indexes 0 to 13, the range the index test below relies on.
  EXPECT_EQ(form.cbie.items().size(), 14u);
  for (ui::HotKeyField* field : {&form.HotKey11, &form.HotKey22, &form.HotKey33})
    EXPECT_EQ(field->value(), 0);
  for (ui::CheckBox* box : {&form.fixchk, &form.keepchk, &form.findchk, &form.chkframe})
    EXPECT_FALSE(box->checked());
  EXPECT_FALSE(form.findchk.enabled);
  EXPECT_FALSE(form.keepchk.enabled);
  EXPECT_FALSE(form.cbframe.enabled);
  EXPECT_FALSE(form.spkey.visible);
  EXPECT_FALSE(form.menuchk.enabled);  // shown, but not working before the IE integration
  EXPECT_FALSE(form.toolchk.enabled);

  form.FormClose();
  // cb1.txt is written in the ANSI code page through the gbk converter with a CRLF after each
  // item; cb2.txt has no items and is created empty.
  EXPECT_EQ(f.files.Bytes(f.Path("cb1.txt")), f.gbk.Utf8ToAnsi("下一页\r\n"));
  EXPECT_TRUE(f.files.Exists(f.Path("cb2.txt")));
  EXPECT_EQ(f.files.Bytes(f.Path("cb2.txt")), "");
  int lines = 0;
  auto keys = ConfigKeys(f.Ini(), &lines);
  // Thirteen key lines, one per key, with empty values written for every unset hotkey and filter.
  EXPECT_EQ(lines, 13);
  EXPECT_EQ(keys, (std::map<std::string, std::string>{
                      {"cb1", "下一页"}, {"cb2", "上一页"}, {"hk1", ""}, {"hk2", ""}, {"hk3", ""},
                      {"ie", "0"}, {"s1", ""}, {"s2", ""}, {"s3", ""}, {"s4", ""}, {"fixed", "0"},
                      {"keephistory", "0"}, {"find", "0"}}));
}

// A stored address filter enables findchk and keepchk before their stored ticks are applied.
TEST(TfrmTurnPageSettings, AddressFilterIsLoadedBeforeTheTicksItGoverns) {
  struct Case {
    const char* ini;
    bool find_enabled, find_checked, keep_enabled, keep_checked;
  } cases[] = {
      {"s1=bbs\r\nfind=1\r\nkeephistory=1\r\n", true, true, true, true},
      {"s1=bbs\r\nfind=0\r\nkeephistory=1\r\n", true, false, true, true},
      {"s1=\r\nfind=0\r\nkeephistory=0\r\n", false, false, false, false},
      // Stored as they are, even where the empty filter leaves the boxes disabled.
      {"find=1\r\nkeephistory=1\r\n", false, true, false, true},
  };
  // Each case gets a fresh fixture so the stored file of one case cannot leak into the next.
  for (const auto& c : cases) {
    FormFixture f;
    f.StoreIni(c.ini);
    TfrmTurnPage& form = f.Create();
    EXPECT_EQ(form.findchk.enabled, c.find_enabled) << c.ini;
    EXPECT_EQ(form.findchk.checked(), c.find_checked) << c.ini;
    EXPECT_EQ(form.keepchk.enabled, c.keep_enabled) << c.ini;
    EXPECT_EQ(form.keepchk.checked(), c.keep_checked) << c.ini;
  }
}

TEST(TfrmTurnPageSettings, LoadingTicksBoxesWithoutRunningTheirClickHandlers) {
  FormFixture f;
  f.StoreIni("s1=x\r\nfixed=1\r\nkeephistory=1\r\nfind=1\r\n");
  // The form is built by hand instead of through Create so handlers can be attached before
  // FormCreate loads the stored ticks.
  TfrmTurnPage form(TfrmTurnPageServices{
      f.window, f.tray, f.journaling_hotkeys, f.message_box, f.scene.desktop, f.scene.engine,
      f.journaling_registry, f.journaling_files, f.key_names, f.gbk, f.collation, f.item_dialog,
      f.browser_work, FormFixture::kFolder, f.features, f.features, f.features, f.features, f.features});
  // The fake window points at this stack form only while it lives and is cleared before the form
  // goes out of scope.
  f.window.form = &form;
  int clicks = 0;
  form.keepchk.on_click.Attach([&] { ++clicks; });
  form.findchk.on_click.Attach([&] { ++clicks; });
  form.FormCreate();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(form.fixchk.checked() && form.keepchk.checked() && form.findchk.checked());
  // The handlers are back in place afterwards.
  form.keepchk.Click();
  form.findchk.Click();
  EXPECT_EQ(clicks, 2);
  // fixchk's own handler must also be back, even though no counter was attached to it.
  EXPECT_TRUE(form.fixchk.on_click.attached());
  f.window.form = nullptr;
}

TEST(TfrmTurnPageSettings, FixedIsLoadedWithoutResizingButAClickResizes) {
  FormFixture f;
  f.StoreIni("fixed=1\r\n");
  TfrmTurnPage& form = f.Create();
  EXPECT_TRUE(form.fixchk.checked());
  // Loading fixed=1 ticks the box but sets no height.
  EXPECT_TRUE(f.window.heights_set.empty());
  form.fixchk.Click();  // unticking changes nothing at once
  EXPECT_TRUE(f.window.heights_set.empty());
  form.fixchk.Click();
  EXPECT_EQ(f.window.heights_set, (std::vector<int>{391}));  // the settings panel stands open
  form.Show();
  form.fixchk.Click();
  form.fixchk.Click();
  // A tick sets the height the panel currently needs: 391 while it stands open before any show,
  // 186 after Show collapsed it; an untick sets nothing.
  EXPECT_EQ(f.window.heights_set, (std::vector<int>{391, 186, 186}));
}

TEST(TfrmTurnPageSettings, EmptyingTheAddressFilterUnticksFindButKeepsKeepsTick) {
  FormFixture f;
  f.StoreIni("s1=bbs\r\nfind=1\r\nkeephistory=1\r\n");
  TfrmTurnPage& form = f.Create();
  // Emptying the filter disables both boxes but unticks only findchk; retyping re-enables them and
  // findchk stays unticked.
  form.Edit1.SetText("");
  EXPECT_FALSE(form.findchk.enabled);
  EXPECT_FALSE(form.findchk.checked());
  EXPECT_FALSE(form.keepchk.enabled);
  EXPECT_TRUE(form.keepchk.checked());
  form.Edit1.SetText("t");
  EXPECT_TRUE(form.findchk.enabled);
  EXPECT_TRUE(form.keepchk.enabled);
  EXPECT_FALSE(form.findchk.checked());
}

TEST(TfrmTurnPageSettings, BrowserIndexOutsideTheListSelectsNothingAndIsSavedAsMinusOne) {
  // 0x3 is accepted as 3, and 14 is one past the last choice, so it selects nothing; text that
  // does not parse, like x, falls back to 0. The saved value mirrors the selection.
  struct Case { const char* ie; int selected; const char* saved; } cases[] = {
      {"0x3", 3, "3"}, {"13", 13, "13"}, {"14", -1, "-1"}, {"-1", -1, "-1"}, {"x", 0, "0"},
  };
  for (const auto& c : cases) {
    FormFixture f;
    f.StoreIni(std::string("ie=") + c.ie + "\r\n");
    TfrmTurnPage& form = f.Create();
    EXPECT_EQ(form.cbie.selected(), c.selected) << c.ie;
    form.FormClose();
    EXPECT_EQ(ConfigKeys(f.Ini())["ie"], c.saved) << c.ie;
  }
}

TEST(TfrmTurnPageSettings, HotkeysAreSavedAsConfirmedNotAsTyped) {
  FormFixture f;
  // Stored notations are parsed loosely and written back as Ctrl+Q and Ctrl+A. An unconfirmed
  // value shows spkey, but only confirmed shortcuts are written, so hk2 stays empty.
  f.StoreIni("hk1=^q\r\nhk3=ctrl+a\r\n");
  TfrmTurnPage& form = f.Create();
  EXPECT_EQ(form.HotKey11.value(), kCtrlFlag | 'Q');
  EXPECT_EQ(form.HotKey33.value(), kCtrlFlag | 'A');
  form.HotKey22.SetValue('A');  // typed but never confirmed
  EXPECT_TRUE(form.spkey.visible);
  form.FormClose();
  auto keys = ConfigKeys(f.Ini());
  EXPECT_EQ(keys["hk1"], "Ctrl+Q");
  EXPECT_EQ(keys["hk2"], "");
  EXPECT_EQ(keys["hk3"], "Ctrl+A");
}

TEST(TfrmTurnPageSettings, WhatTheUserChangedSurvivesARestart) {
  FormFixture f;
  {
    // The first form exits through N2 and is destroyed inside the block, before a second Create
    // reads back what it wrote.
    TfrmTurnPage& form = f.Create();
    form.cb1.SetText("Next");  // typed, not in the list: saved as the label only
    form.cb2.AddItem("Prev");
    form.cbie.Select(2);
    form.Edit1.SetText("thread");
    form.Edit4.SetText("广告");
    form.findchk.Click();
    form.keepchk.Click();
    form.N2.Click();
    f.Destroy();
  }
  TfrmTurnPage& form = f.Create();
  EXPECT_EQ(form.cb1.text(), "Next");
  // A typed cb1 label that is not in the list is saved as the label only, so the list keeps just
  // its default item.
  EXPECT_EQ(form.cb1.items(), (Items{"下一页"}));
  EXPECT_EQ(form.cb2.items(), (Items{"Prev"}));
  EXPECT_EQ(form.cbie.selected(), 2);
  EXPECT_EQ(form.Edit1.text(), "thread");
  EXPECT_EQ(form.Edit4.text(), "广告");
  EXPECT_TRUE(form.findchk.checked() && form.findchk.enabled);
  EXPECT_TRUE(form.keepchk.checked());
}

}  // namespace
}  // namespace tovanel::app
