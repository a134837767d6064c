/*
 * Checks that the tool window loads its settings and label lists from the fixture's files into its
 * controls, and writes them back from the controls when it closes. Each test stores the ini text
 * with `StoreIni`, creates the window, optionally works the controls, then calls `OnClosing` or
 * exits before it reads the written ini. `ConfigKeys` turns that ini into a key map for whole-set
 * comparisons. The settings file and the label files cb1.txt and cb2.txt live in the fixture's
 * files. So a second window created on the same fixture sees what the first one saved.
 */
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "app_tool_window_fixture.h"

namespace tovanel::app {
namespace {

using Items = std::vector<std::string>;

// The key=value lines of the settings file's [config] section, by key.
std::map<std::string, std::string> ConfigKeys(const std::string& ini, int* line_count = nullptr) {
  // Any line with an '=' counts, and a section header such as [config] is skipped. The key ends at
  // the first '=', so a value may itself contain '='. A key that repeats keeps its last value but
  // is counted each time. For example, "a=1\r\n[x]\r\nb=\r\n" gives {a:"1", b:""} and a count of
  // 2.
  std::map<std::string, std::string> keys;
  std::istringstream in(ini);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    // Strips the CR of CRLF endings, so values compare without it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    keys[line.substr(0, eq)] = line.substr(eq + 1);
    ++count;
  }
  if (line_count) *line_count = count;
  return keys;
}

// An empty folder: no ini and no label files, so every control shows its built-in default.
TEST(ToolWindowSettings, FirstStartInAnEmptyFolderThenClose) {
  ToolWindowFixture f;
  ToolWindow& tool_window = f.Create();
  ToolWindowControls& c = tool_window.controls;
  EXPECT_EQ(c.next_label_box.text(), "下一页");
  EXPECT_EQ(c.next_label_box.items(), (Items{"下一页"}));
  EXPECT_EQ(c.previous_label_box.text(), "上一页");
  EXPECT_TRUE(c.previous_label_box.items().empty());
  EXPECT_TRUE(c.next_label_box.sorted() && c.previous_label_box.sorted());
  EXPECT_EQ(c.browser_kind_box.selected(), 0);
  EXPECT_EQ(c.browser_kind_box.text(), "IE");
  EXPECT_EQ(c.browser_kind_box.items().size(), 14u);
  for (ui::HotKeyField* field :
       {&c.next_hotkey_field, &c.previous_hotkey_field, &c.pause_hotkey_field})
    EXPECT_EQ(field->value(), 0);
  for (ui::CheckBox* box :
       {&c.keep_expanded_check, &c.keep_history_check, &c.find_similar_check, &c.use_frame_check,
        &c.browser_in_front_check, &c.every_label_check, &c.page_relation_check})
    EXPECT_FALSE(box->checked());
  // With no address filter stored, the similar-link and keep-history boxes start disabled, as the
  // address-filter test below also shows.
  EXPECT_FALSE(c.find_similar_check.enabled);
  EXPECT_FALSE(c.keep_history_check.enabled);
  EXPECT_FALSE(c.frame_box.enabled);
  // The confirm button stays hidden until a hotkey is typed; see the hotkey test.
  EXPECT_FALSE(c.confirm_hotkeys_button.visible);
  EXPECT_TRUE(c.ie_menu_entry_check.enabled);
  EXPECT_TRUE(c.ie_toolbar_button_check.enabled);

  tool_window.OnClosing();
  // cb1.txt holds the next-page labels in the GBK encoding, one per line with CRLF. cb2.txt is
  // written even when it is empty.
  EXPECT_EQ(f.files.Bytes(f.Path("cb1.txt")), f.gbk.Utf8ToAnsi("下一页\r\n"));
  EXPECT_TRUE(f.files.Exists(f.Path("cb2.txt")));
  EXPECT_EQ(f.files.Bytes(f.Path("cb2.txt")), "");
  int lines = 0;
  auto keys = ConfigKeys(f.Ini(), &lines);
  // Exactly 16 key lines: the map comparison below would not catch duplicate keys, but this count
  // would.
  EXPECT_EQ(lines, 16);
  EXPECT_EQ(keys, (std::map<std::string, std::string>{{"cb1", "下一页"},
                                                      {"cb2", "上一页"},
                                                      {"hk1", ""},
                                                      {"hk2", ""},
                                                      {"hk3", ""},
                                                      {"ie", "0"},
                                                      {"s1", ""},
                                                      {"s2", ""},
                                                      {"s3", ""},
                                                      {"s4", ""},
                                                      {"fixed", "0"},
                                                      {"keephistory", "0"},
                                                      {"find", "0"},
                                                      {"fgonly", "0"},
                                                      {"alllabels", "0"},
                                                      {"relnext", "0"}}));
}

// The page-turn options of the advanced page: each stored tick shows in its own box, loading
// runs no click handler, and closing stores each box as it stands.
TEST(ToolWindowSettings, PageTurnOptionsLoadIntoTheirBoxesAndAreSavedFromThem) {
  // A pointer to a member lets one loop check and click any of the three boxes.
  struct Case {
    const char* key;
    ui::CheckBox ToolWindowControls::*box;
  } cases[] = {{"fgonly", &ToolWindowControls::browser_in_front_check},
               {"alllabels", &ToolWindowControls::every_label_check},
               {"relnext", &ToolWindowControls::page_relation_check}};
  for (const Case& row : cases) {
    ToolWindowFixture f;
    // Only this row's key is stored. The other two are absent and must load unticked.
    f.StoreIni(std::string(row.key) + "=1\r\n");
    ToolWindow& tool_window = f.Create();
    ToolWindowControls& c = tool_window.controls;
    for (const Case& other : cases)
      EXPECT_EQ((c.*other.box).checked(), &other == &row) << row.key << " " << other.key;
    // The user unticks the stored one and ticks the next one.
    (c.*row.box).Click();
    // The next row wraps around: row 2 clicks row 0's box. Exactly one box ends up ticked, a
    // different one from the box loaded.
    const Case& next = cases[(&row - cases + 1) % 3];
    (c.*next.box).Click();
    tool_window.OnClosing();
    auto keys = ConfigKeys(f.Ini());
    for (const Case& other : cases)
      EXPECT_EQ(keys[other.key], &other == &next ? "1" : "0") << row.key << " " << other.key;
  }
}

// A stored address filter enables findchk and keepchk before their stored ticks are applied.
TEST(ToolWindowSettings, AddressFilterIsLoadedBeforeTheTicksItGoverns) {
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
  for (const auto& row : cases) {
    ToolWindowFixture f;
    f.StoreIni(row.ini);
    ToolWindow& tool_window = f.Create();
    ToolWindowControls& c = tool_window.controls;
    EXPECT_EQ(c.find_similar_check.enabled, row.find_enabled) << row.ini;
    EXPECT_EQ(c.find_similar_check.checked(), row.find_checked) << row.ini;
    EXPECT_EQ(c.keep_history_check.enabled, row.keep_enabled) << row.ini;
    EXPECT_EQ(c.keep_history_check.checked(), row.keep_checked) << row.ini;
  }
}

TEST(ToolWindowSettings, LoadingTicksBoxesWithoutRunningTheirClickHandlers) {
  ToolWindowFixture f;
  f.StoreIni("s1=x\r\nfixed=1\r\nkeephistory=1\r\nfind=1\r\n");
  // Built by hand rather than through `f.Create`, so the counting handlers are attached before
  // `Create` loads the ini.
  ToolWindow tool_window(ToolWindowServices{
      f.screen, f.tray, f.journaling_hotkeys, f.message_box, f.scene.desktop, f.scene.engine,
      f.journaling_registry, f.journaling_files, f.key_names, f.gbk, f.collation,
      f.label_list_dialog, f.browser_work, ToolWindowFixture::kFolder, f.features, f.features,
      f.features, f.page_links, f.features, f.features, f.foreground});
  // Set for the window's lifetime, then cleared at the end before the local window goes away.
  f.screen.tool_window = &tool_window;
  ToolWindowControls& c = tool_window.controls;
  int clicks = 0;
  c.keep_history_check.on_click.Attach([&] { ++clicks; });
  c.find_similar_check.on_click.Attach([&] { ++clicks; });
  tool_window.Create();
  // No handler ran while the three stored ticks were applied.
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(c.keep_expanded_check.checked() && c.keep_history_check.checked() &&
              c.find_similar_check.checked());
  // The handlers are back in place afterwards.
  c.keep_history_check.Click();
  c.find_similar_check.Click();
  // Both counting handlers run on real clicks, so loading left them attached.
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(c.keep_expanded_check.on_click.attached());
  f.screen.tool_window = nullptr;
}

TEST(ToolWindowSettings, FixedIsLoadedWithoutResizingButAClickResizes) {
  ToolWindowFixture f;
  f.StoreIni("fixed=1\r\n");
  ToolWindow& tool_window = f.Create();
  ToolWindowControls& c = tool_window.controls;
  EXPECT_TRUE(c.keep_expanded_check.checked());
  // Loading fixed=1 ticks the box without setting any height.
  EXPECT_TRUE(f.screen.heights_set.empty());
  c.keep_expanded_check.Click();  // unticking changes nothing at once
  EXPECT_TRUE(f.screen.heights_set.empty());
  c.keep_expanded_check.Click();
  // Before the first Show, ticking sets 391, the height with the settings panel open. After Show
  // the panel is folded, and each of the two clicks sets 186.
  EXPECT_EQ(f.screen.heights_set, (std::vector<int>{391}));  // the settings panel stands open
  tool_window.Show();
  c.keep_expanded_check.Click();
  c.keep_expanded_check.Click();
  EXPECT_EQ(f.screen.heights_set, (std::vector<int>{391, 186, 186}));
}

TEST(ToolWindowSettings, EmptyingTheAddressFilterUnticksFindButKeepsKeepsTick) {
  ToolWindowFixture f;
  f.StoreIni("s1=bbs\r\nfind=1\r\nkeephistory=1\r\n");
  ToolWindow& tool_window = f.Create();
  ToolWindowControls& c = tool_window.controls;
  c.address_must_contain.SetText("");
  EXPECT_FALSE(c.find_similar_check.enabled);
  EXPECT_FALSE(c.find_similar_check.checked());
  EXPECT_FALSE(c.keep_history_check.enabled);
  EXPECT_TRUE(c.keep_history_check.checked());
  c.address_must_contain.SetText("t");
  EXPECT_TRUE(c.find_similar_check.enabled);
  EXPECT_TRUE(c.keep_history_check.enabled);
  EXPECT_FALSE(c.find_similar_check.checked());
}

// "0x3" is read as hex and gives 3. Index 13 is the last of the 14 kinds. Index 14 and -1 select
// nothing and are saved as -1. The unreadable "x" falls back to 0.
TEST(ToolWindowSettings, BrowserIndexOutsideTheListSelectsNothingAndIsSavedAsMinusOne) {
  struct Case {
    const char* ie;
    int selected;
    const char* saved;
  } cases[] = {
      {"0x3", 3, "3"}, {"13", 13, "13"}, {"14", -1, "-1"}, {"-1", -1, "-1"}, {"x", 0, "0"},
  };
  for (const auto& row : cases) {
    ToolWindowFixture f;
    f.StoreIni(std::string("ie=") + row.ie + "\r\n");
    ToolWindow& tool_window = f.Create();
    ToolWindowControls& c = tool_window.controls;
    EXPECT_EQ(c.browser_kind_box.selected(), row.selected) << row.ie;
    tool_window.OnClosing();
    EXPECT_EQ(ConfigKeys(f.Ini())["ie"], row.saved) << row.ie;
  }
}

TEST(ToolWindowSettings, HotkeysAreSavedAsConfirmedNotAsTyped) {
  ToolWindowFixture f;
  // "^q" and "ctrl+a" are both read as Ctrl combinations and are saved back as "Ctrl+Q" and
  // "Ctrl+A".
  f.StoreIni("hk1=^q\r\nhk3=ctrl+a\r\n");
  ToolWindow& tool_window = f.Create();
  ToolWindowControls& c = tool_window.controls;
  EXPECT_EQ(c.next_hotkey_field.value(), kCtrlFlag | 'Q');
  EXPECT_EQ(c.pause_hotkey_field.value(), kCtrlFlag | 'A');
  // Typing a key only shows the confirm button. Without a confirm, hk2 stays empty when saved.
  c.previous_hotkey_field.SetValue('A');  // typed but never confirmed
  EXPECT_TRUE(c.confirm_hotkeys_button.visible);
  tool_window.OnClosing();
  auto keys = ConfigKeys(f.Ini());
  EXPECT_EQ(keys["hk1"], "Ctrl+Q");
  EXPECT_EQ(keys["hk2"], "");
  EXPECT_EQ(keys["hk3"], "Ctrl+A");
}

TEST(ToolWindowSettings, WhatTheUserChangedSurvivesARestart) {
  // The second window is created on the same fixture, so it reads the files the first one wrote.
  ToolWindowFixture f;
  {
    ToolWindow& tool_window = f.Create();
    ToolWindowControls& c = tool_window.controls;
    // Typed text becomes the label only. The next list keeps its single default item after the
    // restart.
    c.next_label_box.SetText("Next");  // typed, not in the list: saved as the label only
    c.previous_label_box.AddItem("Prev");
    c.browser_kind_box.Select(2);
    c.address_must_contain.SetText("thread");
    c.text_must_not_contain.SetText("广告");
    c.find_similar_check.Click();
    c.keep_history_check.Click();
    // Saving here comes from the exit menu item, not from `OnClosing`.
    c.exit_menu_item.Click();
    f.Destroy();
  }
  ToolWindow& tool_window = f.Create();
  ToolWindowControls& c = tool_window.controls;
  EXPECT_EQ(c.next_label_box.text(), "Next");
  EXPECT_EQ(c.next_label_box.items(), (Items{"下一页"}));
  EXPECT_EQ(c.previous_label_box.items(), (Items{"Prev"}));
  EXPECT_EQ(c.browser_kind_box.selected(), 2);
  EXPECT_EQ(c.address_must_contain.text(), "thread");
  EXPECT_EQ(c.text_must_not_contain.text(), "广告");
  // The restored address filter re-enables the similar-link box, so its tick shows enabled.
  EXPECT_TRUE(c.find_similar_check.checked() && c.find_similar_check.enabled);
  EXPECT_TRUE(c.keep_history_check.checked());
}

}  // namespace
}  // namespace tovanel::app
