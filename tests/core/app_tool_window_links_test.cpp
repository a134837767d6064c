// The link collection in the tool window: drops, the link panel's navigations, the timer's
// hover rule and the similar-link watch, over fake screen, engine and shell.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/browser_navigation.h"
#include "app_tool_window_fixture.h"
#include "links/link_page.h"
#include "pageturn/browser_kinds.h"
#include "testing/dragged_data_blocks.h"

namespace tovanel::app {
namespace {

using testing::FakeBrowser;

std::vector<std::string> Addresses(const links::CollectedLinks& links) {
  std::vector<std::string> out;
  for (const links::CollectedLink& link : links) out.push_back(link.address);
  return out;
}

TEST(ToolWindowLinks, DropsUseTheAdvancedPagesFilterAndOptions) {
  ToolWindowFixture f;
  ToolWindow& w = f.Create();
  ToolWindowControls& c = w.controls;
  const std::string html = links::HtmlFormat(
      "<a href=\"http://a/keep1\">one</a><a href=\"http://a/skip\">two</a>"
      "<a href=\"http://a/keep2\"></a>",
      "http://a/");
  c.address_must_contain.SetText("keep");
  w.OnDrop({"", "", html});
  EXPECT_EQ(Addresses(w.collected_links()), (std::vector<std::string>{"http://a/keep1"}));
  ASSERT_EQ(f.features.link_pages.size(), 1u);
  EXPECT_NE(f.features.link_pages[0].find("摘录网址"), std::string::npos);
  // Merging keeps the earlier drop; empty titles count; the vertical form lists items.
  c.merge_drops_check.Click();
  c.allow_empty_titles_check.Click();
  c.vertical_list_check.Click();
  w.OnDrop({"", "", html});
  EXPECT_EQ(Addresses(w.collected_links()),
            (std::vector<std::string>{"http://a/keep1", "http://a/keep1", "http://a/keep2"}));
  ASSERT_EQ(f.features.link_pages.size(), 2u);
  EXPECT_NE(f.features.link_pages[1].find("<li>"), std::string::npos);
  // A drop that adds nothing leaves the panel as it is.
  w.OnDrop({"", "", links::HtmlFormat("<a href=\"http://a/skip\">x</a>")});
  EXPECT_EQ(f.features.link_pages.size(), 2u);
  EXPECT_EQ(w.CollectedLinksAsText(),
            "one\thttp://a/keep1\r\none\thttp://a/keep1\r\n?\thttp://a/keep2");
}

TEST(ToolWindowLinks, StartsWithTheDropOptionsUnticked) {
  ToolWindowFixture f;
  f.StoreIni("s1=x\r\nfixed=1\r\nkeephistory=1\r\nfind=1\r\n");
  ToolWindow& w = f.Create();
  for (ui::CheckBox* box : {&w.controls.merge_drops_check, &w.controls.vertical_list_check,
                            &w.controls.allow_empty_titles_check})
    EXPECT_FALSE(box->checked()) << box->caption;
}

TEST(ToolWindowLinks, NavigationGoesToTheChosenBrowsersWindowWhenItHasOne) {
  ToolWindowFixture f;
  auto page = FakeBrowser::Showing("http://forum/1");
  f.scene.OpenWindow(pageturn::BrowserKind::kInternetExplorer, page);
  ToolWindow& w = f.Create();
  w.OnPanelNavigate("http://forum/2", "");
  w.OnPanelNavigate("http://forum/3", "_blank");
  ASSERT_EQ(page->navigations.size(), 2u);
  EXPECT_EQ(page->navigations[0].url, "http://forum/2");
  EXPECT_EQ(page->navigations[0].target_frame, "");
  EXPECT_EQ(page->navigations[1].target_frame, "_blank");
  EXPECT_TRUE(f.features.shell_opens.empty());
  EXPECT_GE(f.browser_work.runs, 2);  // under the bound on browser work
  // The browser's refusal reaches the general error report.
  page->navigate_fails = true;
  EXPECT_THROW(w.OnPanelNavigate("http://forum/4", ""), std::runtime_error);
  // The panel's own blank page goes nowhere.
  w.OnPanelNavigate("about:blank", "");
  EXPECT_EQ(page->navigations.size(), 3u);
}

TEST(ToolWindowLinks, WithoutABrowserWindowANewWindowOpens) {
  struct Case {
    const char* what;
    const char* ie_path;  // nullptr: Internet Explorer is not installed
    const char* program;
  } cases[] = {
      {"Internet Explorer", "C:\\IE\\iexplore.exe", "C:\\IE\\iexplore.exe"},
      {"quoted path", "\"C:\\IE\\iexplore.exe\"", "C:\\IE\\iexplore.exe"},
      {"default browser", nullptr, ""},
  };
  for (const Case& c : cases) {
    ToolWindowFixture f;
    if (c.ie_path)
      f.registry.SetString(Registry::Root::kLocalMachine, std::string(kIeAppPathKey), "",
                           c.ie_path);
    ToolWindow& w = f.Create();
    w.OnPanelNavigate("http://forum/2", "");
    ASSERT_EQ(f.features.shell_opens.size(), 1u) << c.what;
    EXPECT_EQ(f.features.shell_opens[0].first, c.program) << c.what;
    EXPECT_EQ(f.features.shell_opens[0].second, "http://forum/2") << c.what;
    f.features.shell_accepts = false;
    EXPECT_THROW(w.OnPanelNavigate("http://forum/3", ""), std::runtime_error) << c.what;
  }
}

TEST(ToolWindowLinks, HoverRuleClosesAwayAndKeepsThePanelOpenUnderThePointer) {
  ToolWindowFixture f;
  ToolWindow& w = f.Create();
  w.Show();  // the first showing folds the settings panel: 186
  ASSERT_EQ(f.screen.client_height(), 186);
  w.OnTimerTick(false);
  EXPECT_EQ(f.screen.client_height(), kTopBarHeight);
  w.OnTimerTick(true);
  EXPECT_EQ(f.screen.client_height(), 186);
  size_t sets = f.screen.heights_set.size();
  w.OnTimerTick(true);  // resting on the window: stays open, no resizing
  EXPECT_EQ(f.screen.heights_set.size(), sets);
  // Fixed open: the timer leaves the height alone; ticking it opens by the rule at once.
  w.OnTimerTick(false);
  w.controls.keep_expanded_check.Click();
  EXPECT_EQ(f.screen.client_height(), 186);
  w.OnTimerTick(false);
  EXPECT_EQ(f.screen.client_height(), 186);
  // With the settings panel shown the timer never changes the height.
  w.controls.keep_expanded_check.Click();
  w.controls.settings_button.Click();
  EXPECT_EQ(f.screen.client_height(), 391);
  w.OnTimerTick(false);
  EXPECT_EQ(f.screen.client_height(), 391);
}

TEST(ToolWindowLinks, WatchListsPageAThenTheNewLinksOfPageB) {
  ToolWindowFixture f;
  f.StoreIni("s1=/t/\r\nkeephistory=1\r\nfind=1\r\n");
  auto page = FakeBrowser::Showing("http://x/a");
  page->AddLink("a1", "http://x/t/1")
      .AddLink("other", "http://x/o/2")
      .AddLink("a3", "http://x/t/3");
  f.scene.OpenWindow(pageturn::BrowserKind::kInternetExplorer, page);
  ToolWindow& w = f.Create();
  w.OnTimerTick(true);
  EXPECT_EQ(Addresses(w.collected_links()),
            (std::vector<std::string>{"http://x/t/1", "http://x/t/3"}));
  ASSERT_EQ(f.features.link_pages.size(), 1u);
  w.OnTimerTick(true);  // nothing new: the panel is not rewritten
  EXPECT_EQ(f.features.link_pages.size(), 1u);
  // The browser goes to page B.
  page->address = "http://x/b";
  page->links.clear();
  page->AddLink("b3", "http://x/T/3").AddLink("b4", "http://x/t/4");
  w.OnTimerTick(true);
  EXPECT_EQ(Addresses(w.collected_links()),
            (std::vector<std::string>{"http://x/t/1", "http://x/t/3", "http://x/t/4"}));
  EXPECT_EQ(f.features.link_pages.size(), 2u);
  EXPECT_EQ(f.features.link_pages.back(), links::BuildLinkPage(std::nullopt, w.collected_links(),
                                                               links::LinkLayout::kHorizontal));
}

TEST(ToolWindowLinks, WatchDoesNothingWhileOffOrWithoutABrowser) {
  ToolWindowFixture f;
  f.StoreIni("s1=/t/\r\nfind=1\r\n");
  ToolWindow& w = f.Create();
  w.OnTimerTick(true);  // no browser window
  EXPECT_TRUE(f.features.link_pages.empty());
  auto page = FakeBrowser::Showing("http://x/a");
  page->AddLink("a1", "http://x/t/1");
  f.scene.OpenWindow(pageturn::BrowserKind::kInternetExplorer, page);
  w.controls.find_similar_check.Click();  // off
  int reads = page->calls.total();
  w.OnTimerTick(true);
  EXPECT_EQ(page->calls.total(), reads);
  EXPECT_TRUE(f.features.link_pages.empty());
  w.controls.find_similar_check.Click();  // on again
  w.OnTimerTick(true);
  EXPECT_EQ(f.features.link_pages.size(), 1u);
}

TEST(ToolWindowLinks, WatchSkipsTicksWhileAReadRunsAndAppliesItWhenItComes) {
  ToolWindowFixture f;
  f.StoreIni("s1=/t/\r\nkeephistory=1\r\nfind=1\r\n");
  auto page = FakeBrowser::Showing("http://x/a");
  page->AddLink("a1", "http://x/t/1");
  f.scene.OpenWindow(pageturn::BrowserKind::kInternetExplorer, page);
  ToolWindow& w = f.Create();
  f.page_links.hold = true;
  w.OnTimerTick(true);
  w.OnTimerTick(true);  // the first read still runs: no second one
  EXPECT_EQ(f.page_links.starts, 1);
  EXPECT_EQ(f.page_links.refused, 1);
  EXPECT_TRUE(f.features.link_pages.empty());  // nothing applied before the read is done
  ASSERT_TRUE(f.page_links.Finish());
  EXPECT_EQ(Addresses(w.collected_links()), (std::vector<std::string>{"http://x/t/1"}));
  EXPECT_EQ(f.features.link_pages.size(), 1u);
  // A watch switched off while a read runs applies nothing when it comes.
  page->AddLink("a2", "http://x/t/2");
  w.OnTimerTick(true);
  w.controls.find_similar_check.Click();
  ASSERT_TRUE(f.page_links.Finish());
  EXPECT_EQ(w.collected_links().size(), 1u);
  // The tool window gone, a late read reaches nobody.
  w.controls.find_similar_check.Click();
  w.OnTimerTick(true);
  f.Destroy();
  EXPECT_FALSE(f.page_links.Finish());
}

}  // namespace
}  // namespace tovanel::app
