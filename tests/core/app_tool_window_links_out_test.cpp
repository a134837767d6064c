// The link panel's ways out for the collected links: all opened in the browser (asking first
// when there are many), or saved as a file, over fake browser, shell, files and message box.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/browser_navigation.h"
#include "app/link_panel_texts.h"
#include "app_tool_window_fixture.h"
#include "pageturn/browser_kinds.h"
#include "testing/dragged_data_blocks.h"

namespace tovanel::app {
namespace {

using testing::FakeBrowser;
using Answer = MessageBoxPort::Answer;

// Collects `count` links http://a/1 ... by a drop.
void Collect(ToolWindow& w, int count) {
  std::string fragment;
  for (int i = 1; i <= count; ++i)
    fragment += "<a href=\"http://a/" + std::to_string(i) + "\">第" + std::to_string(i) + "章</a>";
  w.OnDrop({"", "", links::HtmlFormat(fragment, "http://a/")});
  ASSERT_EQ(w.collected_links().size(), size_t(count));
}

// Gives the URLs in the order the browser received them, so a comparison with `Numbered` also
// checks the order.
std::vector<std::string> Urls(const FakeBrowser& browser) {
  std::vector<std::string> out;
  for (const auto& request : browser.navigations) out.push_back(request.url);
  return out;
}

// `Numbered(1, 0)` is empty, which is how the cases where nothing opens expect no navigations.
std::vector<std::string> Numbered(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back("http://a/" + std::to_string(i));
  return out;
}

TEST(ToolWindowLinksOut, OpenAllSendsEveryLinkToANewWindowOfTheChosenBrowserInOrder) {
  ToolWindowFixture f;
  auto page = FakeBrowser::Showing("http://forum/1");
  f.scene.OpenWindow(pageturn::BrowserKind::kInternetExplorer, page);
  ToolWindow& w = f.Create();
  Collect(w, 3);
  // The count is taken after collecting, so only the work done by `OpenAllCollectedLinks` is
  // measured: one run for all three links.
  const int runs = f.browser_work.runs;
  w.OpenAllCollectedLinks();
  EXPECT_EQ(Urls(*page), Numbered(1, 3));
  for (const auto& request : page->navigations) {
    // Only the lowest bit is checked; any other flags may be set.
    EXPECT_EQ(request.flags & 0x1, 0x1) << "navOpenInNewWindow";
    EXPECT_EQ(request.target_frame, "");
  }
  EXPECT_TRUE(f.message_box.shown.empty()) << "three links open without asking";
  EXPECT_TRUE(f.features.shell_opens.empty());
  EXPECT_EQ(f.browser_work.runs, runs + 1) << "one bounded piece of browser work";
}

TEST(ToolWindowLinksOut, MoreThanTenLinksOpenOnlyAfterAYes) {
  struct Case {
    int links;
    Answer answer;
    bool asked;
    int opened;
  } cases[] = {
      {10, Answer::kNo, false, 10},    // ten open without a question
      {11, Answer::kNo, true, 0},      // no: nothing opens
      {11, Answer::kClosed, true, 0},  // the box closed without an answer counts as no
      {11, Answer::kYes, true, 11},    // yes: all open
      {40, Answer::kYes, true, 40},    // however many
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.links) + " links");
    ToolWindowFixture f;
    auto page = FakeBrowser::Showing("http://forum/1");
    f.scene.OpenWindow(pageturn::BrowserKind::kInternetExplorer, page);
    ToolWindow& w = f.Create();
    Collect(w, c.links);
    // The ten-link case also answers no, but the box is never shown, so all ten open. The question
    // starts at eleven.
    f.message_box.answer = c.answer;
    w.OpenAllCollectedLinks();
    ASSERT_EQ(f.message_box.shown.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      const auto& box = f.message_box.shown[0];
      EXPECT_EQ(box.buttons, MessageBoxPort::Buttons::kYesNo);
      // The leading space keeps a count such as 11 from matching inside a longer number.
      EXPECT_NE(box.text.find(" " + std::to_string(c.links) + " 个链接"), std::string::npos)
          << box.text;
    }
    // Each fixture is fresh, so the navigations come from this case alone.
    EXPECT_EQ(Urls(*page), Numbered(1, c.opened));
  }
}

TEST(ToolWindowLinksOut, WithoutABrowserWindowEachLinkOpensANewBrowserWindow) {
  ToolWindowFixture f;
  // No browser window is open, so the program path comes from this registry value.
  f.registry.SetString(Registry::Root::kLocalMachine, std::string(kIeAppPathKey), "",
                       "C:\\IE\\iexplore.exe");
  ToolWindow& w = f.Create();
  Collect(w, 3);
  w.OpenAllCollectedLinks();
  // One shell open per link, in the collected order.
  ASSERT_EQ(f.features.shell_opens.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f.features.shell_opens[size_t(i)].first, "C:\\IE\\iexplore.exe");
    EXPECT_EQ(f.features.shell_opens[size_t(i)].second, Numbered(1, 3)[size_t(i)]);
  }
  // The shell's refusals are reported together, once every link was tried.
  f.features.shell_accepts = false;
  // The same three links run again with the shell refusing each one. The single error names the
  // first link and the count, and the opens rise from 3 to 6, so no refusal cuts the run short.
  try {
    w.OpenAllCollectedLinks();
    ADD_FAILURE() << "no error reported";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("http://a/1"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("3 个链接"), std::string::npos) << error.what();
  }
  EXPECT_EQ(f.features.shell_opens.size(), 6u);
}

TEST(ToolWindowLinksOut, ABrowserThatRefusesIsNotAskedForTheRest) {
  ToolWindowFixture f;
  auto page = FakeBrowser::Showing("http://forum/1");
  f.scene.OpenWindow(pageturn::BrowserKind::kInternetExplorer, page);
  ToolWindow& w = f.Create();
  Collect(w, 3);
  page->navigate_fails = true;
  EXPECT_THROW(w.OpenAllCollectedLinks(), std::runtime_error);
  EXPECT_EQ(Urls(*page), Numbered(1, 1));
  EXPECT_TRUE(f.features.shell_opens.empty());
}

TEST(ToolWindowLinksOut, NothingCollectedOpensNothing) {
  ToolWindowFixture f;
  auto page = FakeBrowser::Showing("http://forum/1");
  f.scene.OpenWindow(pageturn::BrowserKind::kInternetExplorer, page);
  ToolWindow& w = f.Create();
  // With an empty collection there is no question and no navigation.
  w.OpenAllCollectedLinks();
  EXPECT_TRUE(page->navigations.empty());
  EXPECT_TRUE(f.message_box.shown.empty());
}

TEST(ToolWindowLinksOut, SaveWritesTheChosenTypeWhole) {
  // Both file types run in separate fixtures, so files and message boxes don't carry over.
  for (links::LinkFileType type : {links::LinkFileType::kText, links::LinkFileType::kHtml}) {
    ToolWindowFixture f;
    ToolWindow& w = f.Create();
    Collect(w, 2);
    const std::string path = "D:\\保存\\links";
    EXPECT_TRUE(w.SaveCollectedLinks(path, type));
    // The whole file must equal what `LinksAsFile` makes from the same links, not just contain
    // them.
    EXPECT_EQ(f.files.Bytes(path), links::LinksAsFile(w.collected_links(), type));
    EXPECT_NE(f.files.Bytes(path).find("第2章"), std::string::npos);
    EXPECT_TRUE(f.message_box.shown.empty());
  }
}

TEST(ToolWindowLinksOut, AFailedSaveSaysSoAndLeavesTheOldFile) {
  ToolWindowFixture f;
  ToolWindow& w = f.Create();
  Collect(w, 2);
  const std::string path = "D:\\links.txt";
  // The existing file and the failing write together check that a failed save leaves the old bytes
  // in place.
  f.files.Put(path, "old");
  f.files.FailWritesTo(path);
  EXPECT_FALSE(w.SaveCollectedLinks(path, links::LinkFileType::kText));
  EXPECT_EQ(f.files.Bytes(path), "old");
  ASSERT_EQ(f.message_box.shown.size(), 1u);
  // The warning names the path that could not be written.
  EXPECT_NE(f.message_box.shown[0].text.find(path), std::string::npos);
  EXPECT_EQ(f.message_box.shown[0].icon, MessageBoxPort::Icon::kWarning);
}

}  // namespace
}  // namespace tovanel::app
