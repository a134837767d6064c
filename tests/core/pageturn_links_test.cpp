// Finding the page link by its label, clicking it, and what a whole turn comes to.
#include <gtest/gtest.h>

#include "pageturn/link_search.h"
#include "pageturn_fixture.h"

namespace tovanel::pageturn {
namespace {

// One scenario: the link texts placed on the page in order, the label searched for, and the index
// of the link expected to be clicked.
struct MatchCase {
  // Lets gtest print the scenario name for a failing case instead of a dump of the struct's bytes.
  friend void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.scenario; }
  const char* scenario;
  std::vector<std::string> link_texts;
  std::string label;
  int clicked;  // position of the link clicked, -1 for none
};

class LinkMatching : public ::testing::TestWithParam<MatchCase> {};

// Builds a page from the case's links, searches a fresh reference to it, then checks the click,
// the returned flag and how many links were read.
TEST_P(LinkMatching, ClicksTheFirstLinkWhoseTrimmedTextEqualsTheLabel) {
  const MatchCase& c = GetParam();
  TurnerOnDesktop on;
  auto page = Page("http://thread/");
  for (const std::string& text : c.link_texts) page->AddLink(text);

  // The return value says whether a link matched, not whether the click went through; the error
  // cases show a failed click still returns true.
  bool matched = on.turner.ClickPageLink(*page->NewReference(), c.label);

  EXPECT_EQ(page->ClickedLink(), c.clicked);
  EXPECT_EQ(matched, c.clicked >= 0);
  // The scan ends at the match: later links are not even read.
  int read = c.clicked >= 0 ? c.clicked + 1 : int(c.link_texts.size());
  EXPECT_EQ(page->calls.items, read);
  EXPECT_EQ(page->calls.texts, read);
}

// The cases pin the rules down. Link text loses blanks and control characters at both ends, but
// not DEL or a no-break space, and inner blanks stay. The label is not trimmed, so a blank at its
// edge matches nothing. Only A to Z are folded, on both sides. Of several equal links, the first
// is clicked.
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
  // The second argument is a key that is already folded. The link text is trimmed and folded, then
  // compared whole, so an inner double blank in the key also fails.
  EXPECT_TRUE(LinkTextMatches("\r\n Next Page \t", "next page"));
  EXPECT_FALSE(LinkTextMatches("Next Page", "next  page"));
  EXPECT_FALSE(LinkTextMatches("Next", "Next"));  // the key comes folded
  // Empty link text has nothing left after trimming, so it matches no non-empty key.
  EXPECT_FALSE(LinkTextMatches("", "a"));
}

// spoil damages the page before the search. clicked is the index expected to be clicked, or -1,
// and items_read is how many link items the search reads.
struct ErrorCase {
  friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.scenario; }
  const char* scenario;
  std::function<void(FakeBrowser&)> spoil;
  int clicked;
  int items_read;
};

class LinkScanErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LinkScanErrors, AnErrorEndsTheSearchWithoutAClick) {
  TurnerOnDesktop on;
  auto page = Page("http://thread/");
  // Two non-matching links come first, then two equal matches at indexes 2 and 3. A successful
  // search therefore always clicks index 2 and never reads index 3.
  page->AddLink("1").AddLink("2").AddLink("下一页").AddLink("下一页");
  GetParam().spoil(*page);

  bool matched = on.turner.ClickPageLink(*page->NewReference(), "下一页");

  EXPECT_EQ(page->ClickedLink(), GetParam().clicked);
  EXPECT_EQ(matched, GetParam().clicked >= 0);
  // A failure while reading index 1 stops after two item reads. A missing document, links
  // collection or length stops before any link is read.
  EXPECT_EQ(page->calls.items, GetParam().items_read);
}

// In the last case the click at index 2 fails, yet the link is still recorded as clicked and the
// search reports a match.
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

// --- The whole turn ------------------------------------------------------------------------------

constexpr int kIe = int(BrowserKind::kInternetExplorer);

// An Internet Explorer window shows a page with the links "上一页" and "下一页".
TEST(TurnPage, TheOutcomeSaysHowFarTheTurnGot) {
  using enum TurnOutcome;
  // No TheWorld window is opened in these scenes, so asking for that kind finds no browser.
  const int the_world = int(BrowserKind::kTheWorld);
  // One full turn: the request to run, the outcome expected, and the index of the link it should
  // click, or -1.
  struct Case {
    const char* scenario;
    TurnRequest request;
    TurnOutcome outcome;
    int clicked;
  } cases[] = {
      {"matched", Request("下一页", kIe), kMatched, 1},
      {"the other label", Request("上一页", kIe), kMatched, 0},
      {"no link carries the label", Request("下一页 ", kIe), kNoMatch, -1},
      {"no browser of the kind", Request("下一页", the_world), kNoBrowser, -1},
      {"no kind chosen", Request("下一页", -1), kNoBrowser, -1},
      {"an empty label", Request("", kIe), kNoLabel, -1},
  };
  // Each case gets its own desktop and page, so a click in one case cannot carry over into the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    TurnerOnDesktop on;
    auto page = Page("http://thread/");
    page->AddLink("上一页").AddLink("下一页");
    on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
    // The outcomes follow the order of the steps. An empty label gives kNoLabel, a missing browser
    // or position -1 gives kNoBrowser, and only then does the link search give kNoMatch or
    // kMatched. A label with a trailing blank lands on kNoMatch because labels are not trimmed.
    EXPECT_EQ(on.turner.TurnPage(c.request), c.outcome);
    EXPECT_EQ(page->ClickedLink(), c.clicked);
  }
}

// The label is checked before anything else. With an empty label no view is asked for, no browser
// is kept and the page gets no call, even though its only link has empty text.
TEST(TurnPage, AnEmptyLabelDoesNothingAtAll) {
  TurnerOnDesktop on;
  auto page = Page("http://thread/");
  page->AddLink("");
  on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  EXPECT_EQ(on.turner.TurnPage(Request("", kIe)), TurnOutcome::kNoLabel);
  EXPECT_TRUE(on.scene.engine.views_asked.empty()) << "not even the browser is looked for";
  EXPECT_EQ(on.turner.current_browser(), nullptr);
  EXPECT_EQ(page->calls.total(), 0);
}

// The outcome follows the match, not the click, as in the LinkScanErrors case where the click
// fails.
TEST(TurnPage, AFailedClickIsStillAMatch) {
  TurnerOnDesktop on;
  auto page = Page("http://thread/");
  page->AddLink("下一页");
  page->links[0].click_fails = true;
  on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  EXPECT_EQ(on.turner.TurnPage(Request("下一页", kIe)), TurnOutcome::kMatched);
}

TEST(TurnPage, ShellWindowsRouteTurnsThePageOfTheFoundBrowser) {
  // With IE version 6 the window is found through the Shell Windows route. That route asks the
  // engine for no view, yet the same link is clicked.
  TurnerOnDesktop on(/*ie_version=*/6);
  auto page = Page("http://thread/");
  page->AddLink("下一页");
  on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  EXPECT_EQ(on.turner.TurnPage(Request("下一页", kIe)), TurnOutcome::kMatched);
  EXPECT_EQ(page->ClickedLink(), 0);
  EXPECT_TRUE(on.scene.engine.views_asked.empty());
}

}  // namespace
}  // namespace tovanel::pageturn
