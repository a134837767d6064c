// Finding the page link by its label, clicking it, and the label list.
#include <gtest/gtest.h>

#include "pageturn/link_search.h"
#include "pageturn_fixture.h"

namespace tovanel::pageturn {
namespace {

struct MatchCase {
  friend void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.scenario; }
  const char* scenario;
  std::vector<std::string> link_texts;
  std::string label;
  int clicked;  // position of the link clicked, -1 for none
};

class LinkMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(LinkMatching, ClicksTheFirstLinkWhoseTrimmedTextEqualsTheLabel) {
  const MatchCase& c = GetParam();
  PageTurnWindow window;
  auto page = Page("http://thread/");
  for (const std::string& text : c.link_texts) page->AddLink(text);
  window.cb1.SetText(c.label);

  bool matched = window.turner.ClickPageLink(*page->NewReference(), c.label, TurnDirection::kNext);

  EXPECT_EQ(page->ClickedLink(), c.clicked);
  EXPECT_EQ(matched, c.clicked >= 0);
  // The scan ends at the match: later links are not even read.
  int read = c.clicked >= 0 ? c.clicked + 1 : int(c.link_texts.size());
  EXPECT_EQ(page->calls.items, read);
  EXPECT_EQ(page->calls.texts, read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkMatching,
    ::testing::Values(
        MatchCase{"exact text", {"上一页", "下一页"}, "下一页", 1},
        MatchCase{"blanks tabs and line breaks around the text",
                  {"上一页", " \t\r\n下一页\r\n \t"}, "下一页", 1},
        MatchCase{"other control characters around the text", {"\x01\x1f下一页\x7f"}, "下一页\x7f",
                  0},
        MatchCase{"DEL and no-break space are not trimmed",
                  {"下一页\x7f", "\xc2\xa0下一页", "下一页"}, "下一页", 2},
        MatchCase{"containment is no match",
                  {"下一页>>", "[下一页]", "下一页 2", "<<下一页", "下一页"}, "下一页", 4},
        MatchCase{"blanks inside the text stay", {"下 一页", "下一页"}, "下一页", 1},
        MatchCase{"a trailing blank in the label matches nothing", {"下一页", "下一页 "},
                  "下一页 ", -1},
        MatchCase{"a leading blank in the label matches nothing", {"下一页", " 下一页"},
                  " 下一页", -1},
        MatchCase{"Latin letters ignore case", {"Prev", "NEXT »", "nExT"}, "Next", 2},
        MatchCase{"the label's case is folded too", {"next"}, "NEXT", 0},
        MatchCase{"only A to Z are folded", {"äRGER", "ÄRGER"}, "Ärger", 1},
        MatchCase{"full-width letters are not folded", {"ＮＥＸＴ"}, "ｎｅｘｔ", -1},
        MatchCase{"of several equal links the first", {"x", "下一页", "下一页", " 下一页 "},
                  "下一页", 1},
        MatchCase{"empty texts match no label", {"", "  ", "\t"}, "下一页", -1},
        MatchCase{"no link matches", {"1", "2", "3"}, "下一页", -1},
        MatchCase{"no links at all", {}, "下一页", -1}),
    ScenarioName<::testing::TestParamInfo<MatchCase>>);

TEST(LinkMatching, TheComparisonOnItsOwn) {
  EXPECT_TRUE(LinkTextMatches("\r\n Next Page \t", "next page"));
  EXPECT_FALSE(LinkTextMatches("Next Page", "next  page"));
  EXPECT_FALSE(LinkTextMatches("Next", "Next"));  // the key comes folded
  EXPECT_FALSE(LinkTextMatches("", "a"));
}

struct ErrorCase {
  friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.scenario; }
  const char* scenario;
  std::function<void(FakeBrowser&)> spoil;
  int clicked;
  int items_read;
};

class LinkScanErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LinkScanErrors, AnErrorEndsTheSearchWithoutAClick) {
  PageTurnWindow window;
  window.cb1.SetText("下一页");
  auto page = Page("http://thread/");
  page->AddLink("1").AddLink("2").AddLink("下一页").AddLink("下一页");
  GetParam().spoil(*page);

  bool matched = window.turner.ClickPageLink(*page->NewReference(), "下一页", TurnDirection::kNext);

  EXPECT_EQ(page->ClickedLink(), GetParam().clicked);
  EXPECT_EQ(matched, GetParam().clicked >= 0);
  EXPECT_EQ(page->calls.items, GetParam().items_read);
  EXPECT_EQ(window.cb1.items().empty(), GetParam().clicked < 0) << "the list follows the match";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkScanErrors,
    ::testing::Values(
        ErrorCase{"an element cannot be read before the match",
                  [](FakeBrowser& p) { p.links[1].item_fails = true; }, -1, 2},
        ErrorCase{"a text cannot be read before the match",
                  [](FakeBrowser& p) { p.links[1].text_fails = true; }, -1, 2},
        ErrorCase{"an unreadable link after the match is never reached",
                  [](FakeBrowser& p) { p.links[3].text_fails = true; }, 2, 3},
        ErrorCase{"no document", [](FakeBrowser& p) { p.has_document = false; }, -1, 0},
        ErrorCase{"no links collection", [](FakeBrowser& p) { p.links_fail = true; }, -1, 0},
        ErrorCase{"no length", [](FakeBrowser& p) { p.length_fails = true; }, -1, 0},
        ErrorCase{"the click fails: still a match",
                  [](FakeBrowser& p) { p.links[2].click_fails = true; }, 2, 3}),
    ScenarioName<::testing::TestParamInfo<ErrorCase>>);

// --- The label list ------------------------------------------------------------------------------

struct LabelListTest : ::testing::Test {
  LabelListTest() {
    page->AddLink("上一页").AddLink("下一页").AddLink("more").AddLink("Back");
    window.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
    window.cb1.SetItems({"下一页", "Next"});
    window.cb2.SetItems({"上一页", "Prev"});
  }
  std::shared_ptr<FakeBrowser> page = Page("http://thread/");
  PageTurnWindow window;
};

TEST_F(LabelListTest, ATypedLabelJoinsItsListInSortedPlaceOnce) {
  window.cb1.SetText("more");
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->links[2].clicks, 1);
  EXPECT_EQ(window.cb1.items(), (std::vector<std::string>{"more", "Next", "下一页"}));
  EXPECT_EQ(window.cb1.text(), "more");

  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->links[2].clicks, 2);
  EXPECT_EQ(window.cb1.items(), (std::vector<std::string>{"more", "Next", "下一页"}));
}

TEST_F(LabelListTest, ALabelListedInAnotherCaseIsNotAddedAgain) {
  page->AddLink("NEXT");
  window.cb1.SetText("NEXT");
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->links[4].clicks, 1);
  EXPECT_EQ(window.cb1.items(), (std::vector<std::string>{"Next", "下一页"}));
}

TEST_F(LabelListTest, APreviousPageTurnAddsToThePreviousPageListOnly) {
  window.cb1.SetText("more");
  window.cb2.SetText("back");
  window.turner.TurnPage(TurnDirection::kPrevious);
  EXPECT_EQ(page->links[3].clicks, 1);
  EXPECT_EQ(window.cb2.items(), (std::vector<std::string>{"back", "Prev", "上一页"}));
  EXPECT_EQ(window.cb1.items(), (std::vector<std::string>{"Next", "下一页"}));
}

TEST_F(LabelListTest, NoMatchLeavesTheListAlone) {
  window.cb1.SetText("下一页 ");
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->ClickedLink(), -1);
  EXPECT_EQ(window.cb1.items(), (std::vector<std::string>{"Next", "下一页"}));
}

TEST_F(LabelListTest, AFailedClickStillAddsTheLabel) {
  page->links[2].click_fails = true;
  window.cb1.SetText("more");
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(window.cb1.items(), (std::vector<std::string>{"more", "Next", "下一页"}));
}

// --- The whole turn ------------------------------------------------------------------------------

TEST(TurnPage, EachDirectionUsesItsOwnLabel) {
  PageTurnWindow window;
  auto page = Page("http://thread/");
  page->AddLink("上一页").AddLink("下一页");
  window.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  window.cb1.SetText("下一页");
  window.cb2.SetText("上一页");

  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->ClickedLink(), 1);
  window.turner.TurnPage(TurnDirection::kPrevious);
  EXPECT_EQ(page->links[0].clicks, 1);
}

TEST(TurnPage, AnEmptyLabelDoesNothingAtAll) {
  PageTurnWindow window;
  auto page = Page("http://thread/");
  page->AddLink("");
  window.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  window.cb1.SetText("");
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_TRUE(window.scene.engine.views_asked.empty()) << "not even the browser is looked for";
  EXPECT_EQ(window.turner.current_browser(), nullptr);
  EXPECT_EQ(page->calls.total(), 0);
}

TEST(TurnPage, NoBrowserOfTheSelectedKindDoesNothing) {
  PageTurnWindow window(BrowserKind::kTheWorld);
  auto page = Page("http://thread/");
  page->AddLink("下一页");
  window.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  window.cb1.SetText("下一页");
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->ClickedLink(), -1);
  EXPECT_TRUE(window.cb1.items().empty());
}

TEST(TurnPage, TheSelectedKindIsReadAtEveryTurn) {
  PageTurnWindow window(BrowserKind::kTheWorld);
  auto ie = Page("http://ie/");
  ie->AddLink("下一页");
  window.scene.OpenWindow(BrowserKind::kInternetExplorer, ie);
  window.cb1.SetText("下一页");
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(ie->ClickedLink(), -1);
  window.cbie.Select(int(BrowserKind::kInternetExplorer));
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(ie->ClickedLink(), 0);
}

TEST(TurnPage, ShellWindowsRouteTurnsThePageOfTheFoundBrowser) {
  PageTurnWindow window(BrowserKind::kInternetExplorer, 6);
  auto page = Page("http://thread/");
  page->AddLink("下一页");
  window.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  window.cb1.SetText("下一页");
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->ClickedLink(), 0);
  EXPECT_TRUE(window.scene.engine.views_asked.empty());
}

}  // namespace
}  // namespace tovanel::pageturn
