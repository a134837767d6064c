// The label boxes of the tool window around page turning: each direction's label, the browser
// kind as selected at the turn, and a matched label joining its list.
#include <gtest/gtest.h>

#include "app_page_turn_fixture.h"

namespace tovanel::app {
namespace {

// --- The label list ------------------------------------------------------------------------------

struct LabelListTest : ::testing::Test {
  LabelListTest() {
    // The links take indices 0 to 3 in this order, so links[2] is "more" and links[3] is "Back".
    page->AddLink("上一页").AddLink("下一页").AddLink("more").AddLink("Back");
    window.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
    window.next_label_box.SetItems({"下一页", "Next"});
    window.previous_label_box.SetItems({"上一页", "Prev"});
  }
  std::shared_ptr<FakeBrowser> page = Page("http://thread/");
  PageTurnWindow window;
};

TEST_F(LabelListTest, ATypedLabelJoinsItsListInSortedPlaceOnce) {
  window.next_label_box.SetText("more");
  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->links[2].clicks, 1);
  // The collation ignores ASCII case, so "more" sorts before "Next", and the multibyte label comes
  // last, as these expected lists show.
  EXPECT_EQ(window.next_label_box.items(), (std::vector<std::string>{"more", "Next", "下一页"}));
  EXPECT_EQ(window.next_label_box.text(), "more");

  // The second turn clicks the link again but does not add a second copy of the label.
  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->links[2].clicks, 2);
  EXPECT_EQ(window.next_label_box.items(), (std::vector<std::string>{"more", "Next", "下一页"}));
}

TEST_F(LabelListTest, ALabelListedInAnotherCaseIsNotAddedAgain) {
  // This link becomes links[4]; the collation calls "NEXT" equal to the listed "Next", so nothing
  // joins the list.
  page->AddLink("NEXT");
  window.next_label_box.SetText("NEXT");
  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->links[4].clicks, 1);
  EXPECT_EQ(window.next_label_box.items(), (std::vector<std::string>{"Next", "下一页"}));
}

TEST_F(LabelListTest, APreviousPageTurnAddsToThePreviousPageListOnly) {
  window.next_label_box.SetText("more");
  // The typed "back" matches the link "Back", so the link match ignores case, and the list keeps
  // the spelling that was typed.
  window.previous_label_box.SetText("back");
  window.TurnPage(TurnDirection::kPrevious);
  EXPECT_EQ(page->links[3].clicks, 1);
  EXPECT_EQ(window.previous_label_box.items(),
            (std::vector<std::string>{"back", "Prev", "上一页"}));
  EXPECT_EQ(window.next_label_box.items(), (std::vector<std::string>{"Next", "下一页"}));
}

TEST_F(LabelListTest, NoMatchLeavesTheListAlone) {
  // The trailing space makes the label differ from the link text, so no link matches.
  window.next_label_box.SetText("下一页 ");
  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->ClickedLink(), -1);
  EXPECT_EQ(window.next_label_box.items(), (std::vector<std::string>{"Next", "下一页"}));
}

TEST_F(LabelListTest, APageThatCannotBeReadLeavesTheListAlone) {
  // A failure while reading link 1 makes the whole turn give kNoMatch, even though link 2 would
  // match.
  page->links[1].item_fails = true;
  window.next_label_box.SetText("more");
  EXPECT_EQ(window.TurnPage(TurnDirection::kNext), pageturn::TurnOutcome::kNoMatch);
  EXPECT_EQ(page->links[2].clicks, 0);
  EXPECT_EQ(window.next_label_box.items(), (std::vector<std::string>{"Next", "下一页"}));
}

TEST_F(LabelListTest, AFailedClickStillAddsTheLabel) {
  // The label joins its list once a link has matched; the failed click does not undo that.
  page->links[2].click_fails = true;
  window.next_label_box.SetText("more");
  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(window.next_label_box.items(), (std::vector<std::string>{"more", "Next", "下一页"}));
}

// --- What the turn reads from the controls --------------------------------------------------

TEST(LabelBoxTurn, EachDirectionUsesItsOwnLabel) {
  PageTurnWindow window;
  auto page = Page("http://thread/");
  page->AddLink("上一页").AddLink("下一页");
  window.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  window.next_label_box.SetText("下一页");
  window.previous_label_box.SetText("上一页");

  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->ClickedLink(), 1);
  window.TurnPage(TurnDirection::kPrevious);
  EXPECT_EQ(page->links[0].clicks, 1);
}

TEST(LabelBoxTurn, NoBrowserOfTheSelectedKindDoesNothing) {
  // The selected kind is kTheWorld, but the only open window is of the kInternetExplorer kind.
  PageTurnWindow window(BrowserKind::kTheWorld);
  auto page = Page("http://thread/");
  page->AddLink("下一页");
  window.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  window.next_label_box.SetText("下一页");
  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->ClickedLink(), -1);
  // No turn took place, so the typed label is not added to the empty list.
  EXPECT_TRUE(window.next_label_box.items().empty());
}

TEST(LabelBoxTurn, TheSelectedKindIsReadAtEveryTurn) {
  PageTurnWindow window(BrowserKind::kTheWorld);
  auto ie = Page("http://ie/");
  ie->AddLink("下一页");
  window.scene.OpenWindow(BrowserKind::kInternetExplorer, ie);
  window.next_label_box.SetText("下一页");
  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(ie->ClickedLink(), -1);
  // Changing the selection between turns is enough; the next turn reads the new kind with no other
  // call.
  window.browser_kind_box.Select(int(BrowserKind::kInternetExplorer));
  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(ie->ClickedLink(), 0);
}

// --- The options of the advanced page -------------------------------------------------------

struct TurnOptionBoxes : ::testing::Test {
  TurnOptionBoxes() {
    // Links 0 and 1 carry labels that are typed in neither box, and links 2 and 3 get the rel
    // values prev and next below.
    page->AddLink("目录", "http://thread/").AddLink("下一章", "http://thread/2");
    page->AddLink("«", "http://thread/0").AddLink("»", "http://thread/3");
    page->links[2].rel = "prev";
    page->links[3].rel = "next";
    window.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
    window.next_label_box.SetItems({"下一页", "下一章"});
    window.next_label_box.SetText("下一页");
    window.previous_label_box.SetText("上一页");
  }
  std::shared_ptr<FakeBrowser> page = Page("http://thread/1");
  PageTurnWindow window;
};

TEST_F(TurnOptionBoxes, EveryLabelTriesTheWholeListWhenTicked) {
  const std::vector<std::string> list = window.next_label_box.items();
  EXPECT_EQ(window.TurnPage(TurnDirection::kNext), pageturn::TurnOutcome::kNoMatch);
  window.every_label_check.SetChecked(true);
  // With the tick set, the other list entry is tried as well and matches link 1's text.
  EXPECT_EQ(window.TurnPage(TurnDirection::kNext), pageturn::TurnOutcome::kMatched);
  EXPECT_EQ(page->ClickedLink(), 1);
  // A match found through the list adds nothing to it.
  EXPECT_EQ(window.next_label_box.items(), list);
}

TEST_F(TurnOptionBoxes, ThePagesRelationIsFollowedInTheTurnsDirectionWhenTicked) {
  const std::vector<std::string> list = window.next_label_box.items();
  EXPECT_EQ(window.TurnPage(TurnDirection::kPrevious), pageturn::TurnOutcome::kNoMatch);
  window.page_relation_check.SetChecked(true);
  // This label matches no link, so the turn can only succeed through the rel value.
  window.next_label_box.SetText("more");
  EXPECT_EQ(window.TurnPage(TurnDirection::kNext), pageturn::TurnOutcome::kFollowedRelation);
  EXPECT_EQ(page->links[3].clicks, 1);
  EXPECT_EQ(window.TurnPage(TurnDirection::kPrevious), pageturn::TurnOutcome::kFollowedRelation);
  EXPECT_EQ(page->links[2].clicks, 1);
  // The labels found nothing: neither joins its list.
  EXPECT_EQ(window.next_label_box.items(), list);
  EXPECT_TRUE(window.previous_label_box.items().empty());
}

}  // namespace
}  // namespace tovanel::app
