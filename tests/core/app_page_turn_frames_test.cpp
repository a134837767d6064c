// The frame tick and the frame list of the tool window: listing the frames, choosing one, and
// page turns in the chosen frame.
#include <gtest/gtest.h>

#include "app_page_turn_fixture.h"
#include "pageturn/frames.h"

namespace tovanel::app {
namespace {

// A page of the given frames in an Internet Explorer window, with a tool window on it.
struct FrameTest : ::testing::Test {
  // One frame per address; nullptr stands for an embedded object that is no browser.
  void OpenPageWithFrames(std::initializer_list<const char*> frames) {
    // Each entry, an address or null, adds exactly one embedding, so frame(i) and the i-th list
    // entry both match the i-th argument.
    for (const char* address : frames) {
      if (address)
        page->AddFrame(Page(address));
      else
        page->AddPlugIn();
    }
    window.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  }
  std::shared_ptr<FakeBrowser> frame(size_t i) { return page->embeddings.at(i); }

  std::shared_ptr<FakeBrowser> page = Page("http://frameset/");
  PageTurnWindow window;
};

TEST_F(FrameTest, APageWithoutFramesGivesAnEmptyDisabledList) {
  OpenPageWithFrames({});
  // The click reaches OnUseFrameClicked through the handler the fixture attached, and that call
  // builds the list.
  window.use_frame_check.Click();
  EXPECT_TRUE(window.frame_box.items().empty());
  EXPECT_FALSE(window.frame_box.enabled);
  EXPECT_EQ(window.current(), "http://frameset/");
}

TEST_F(FrameTest, ThreeFramesAreListedInOrderAndTheFirstSelectedWithoutHighlighting) {
  OpenPageWithFrames({"http://f/top.htm", "http://f/menu.htm", "http://f/main.htm"});
  window.frame_box.hint = "选择框架";
  window.use_frame_check.Click();
  // Each entry is the frame's position counted from one, four spaces, then its address.
  EXPECT_EQ(window.frame_box.items(),
            (std::vector<std::string>{"1    http://f/top.htm", "2    http://f/menu.htm",
                                      "3    http://f/main.htm"}));
  EXPECT_TRUE(window.frame_box.enabled);
  EXPECT_EQ(window.frame_box.selected(), 0);
  EXPECT_EQ(window.frame_box.text(), "1    http://f/top.htm");
  EXPECT_EQ(window.frame_box.hint, "选择框架") << "selecting the first entry changes no hint";
  // Building the list selects entry 0 without highlighting any frame; only a later choice by the
  // user calls select-all.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(frame(i)->calls.select_alls, 0);
}

TEST_F(FrameTest, AnObjectThatIsNoBrowserIsListedAsAQuestionMark) {
  OpenPageWithFrames({nullptr, "http://f/main.htm"});
  window.use_frame_check.Click();
  // The embedding that is no browser still takes a position, so the next frame is numbered 2.
  EXPECT_EQ(window.frame_box.items(), (std::vector<std::string>{"?", "2    http://f/main.htm"}));
  EXPECT_TRUE(window.frame_box.enabled);
}

TEST_F(FrameTest, AtMostOneHundredEntries) {
  // Frames are added directly, not through OpenPageWithFrames, so that there are 130 of them,
  // above the limit.
  for (int i = 0; i < 130; ++i) page->AddFrame(Page("http://f/" + std::to_string(i)));
  window.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  window.use_frame_check.Click();
  ASSERT_EQ(window.frame_box.items().size(), 100u);
  // Numbering starts at one, so frame index 99 is listed as 100.
  EXPECT_EQ(window.frame_box.items().back(), "100    http://f/99");
  // FrameCount on the page stops at the same limit of 100.
  EXPECT_EQ(pageturn::FrameCount(*page->NewReference()), 100);
}

TEST_F(FrameTest, UntickingDisablesTheListAndKeepsItsEntries) {
  OpenPageWithFrames({"http://f/a", "http://f/b"});
  window.use_frame_check.Click();
  window.use_frame_check.Click();
  EXPECT_FALSE(window.use_frame_check.checked());
  EXPECT_FALSE(window.frame_box.enabled);
  EXPECT_EQ(window.frame_box.items().size(), 2u);
}

TEST_F(FrameTest, TickingAgainRebuildsFromThePageShownThen) {
  OpenPageWithFrames({"http://f/a", "http://f/b"});
  window.use_frame_check.Click();
  window.use_frame_check.Click();
  // Removing a frame after the list was built shows that the next tick reads the page again
  // instead of reusing the old entries.
  page->embeddings.pop_back();
  window.use_frame_check.Click();
  EXPECT_EQ(window.frame_box.items(), (std::vector<std::string>{"1    http://f/a"}));
}

TEST_F(FrameTest, NoBrowserFoundEmptiesAndDisablesTheList) {
  OpenPageWithFrames({"http://f/a"});
  window.use_frame_check.Click();
  window.use_frame_check.Click();
  // Destroying the only top-level IEFrame window leaves no browser of the selected kind.
  window.scene.desktop.Destroy(window.scene.desktop.FindTopLevel("IEFrame"));
  window.use_frame_check.Click();
  EXPECT_TRUE(window.frame_box.items().empty());
  EXPECT_EQ(window.frame_box.text(), "");
  EXPECT_FALSE(window.frame_box.enabled);
}

TEST_F(FrameTest, AnAddressThatCannotBeReadCutsTheListShortAndLeavesItDisabled) {
  OpenPageWithFrames({"http://f/a", "http://f/b", "http://f/c"});
  // Clearing the second frame's address makes its read fail, so listing stops there and only the
  // entry before it remains.
  frame(1)->address.reset();
  window.use_frame_check.Click();
  EXPECT_EQ(window.frame_box.items(), (std::vector<std::string>{"1    http://f/a"}));
  EXPECT_FALSE(window.frame_box.enabled);
}

TEST_F(FrameTest, ChoosingAnEntryHighlightsThatFrameAndShowsTheEntryAsHint) {
  OpenPageWithFrames({"http://f/a", "http://f/b", "http://f/c"});
  window.use_frame_check.Click();
  // Select reaches OnFrameChosen through the on_change handler the fixture attached.
  window.frame_box.Select(1);
  EXPECT_EQ(window.frame_box.hint, "2    http://f/b");
  EXPECT_EQ(frame(0)->calls.select_alls, 0);
  EXPECT_EQ(frame(1)->calls.select_alls, 1);
  EXPECT_EQ(frame(2)->calls.select_alls, 0);
}

TEST_F(FrameTest, ChoosingAQuestionMarkOnlySetsTheHint) {
  OpenPageWithFrames({"http://f/a", nullptr});
  window.use_frame_check.Click();
  window.frame_box.Select(1);
  EXPECT_EQ(window.frame_box.hint, "?");
  EXPECT_EQ(frame(0)->calls.select_alls, 0);
  EXPECT_EQ(page->calls.select_alls, 0);
}

TEST_F(FrameTest, ADisabledListIgnoresChanges) {
  OpenPageWithFrames({"http://f/a", "http://f/b"});
  window.use_frame_check.Click();
  window.use_frame_check.Click();
  window.frame_box.hint = "选择框架";
  // The second click left the list disabled, so this change must reach neither the hint nor the
  // frame.
  window.frame_box.Select(1);
  EXPECT_EQ(window.frame_box.hint, "选择框架");
  EXPECT_EQ(frame(1)->calls.select_alls, 0);
}

TEST_F(FrameTest, AFrameGoneSinceTheListWasBuiltIsNotHighlighted) {
  OpenPageWithFrames({"http://f/a", "http://f/b"});
  window.use_frame_check.Click();
  // A reference to the removed frame is kept so that its call count can still be read.
  auto gone = frame(1);
  page->embeddings.pop_back();
  window.frame_box.Select(1);
  EXPECT_EQ(window.frame_box.hint, "2    http://f/b");
  EXPECT_EQ(gone->calls.select_alls, 0);
}

// --- Page turns with frames ----------------------------------------------------------------------

struct FrameTurnTest : FrameTest {
  // The page and its first two frames all carry the same label, so the one that gets clicked shows
  // where the search ran; the third embedding is no browser.
  FrameTurnTest() {
    page->AddLink("下一页");
    OpenPageWithFrames({"http://f/menu", "http://f/main", nullptr});
    frame(0)->AddLink("下一页");
    frame(1)->AddLink("下一页");
    window.next_label_box.SetText("下一页");
  }
};

TEST_F(FrameTurnTest, TheChosenFrameIsSearchedAndNotThePage) {
  window.use_frame_check.Click();
  window.frame_box.Select(1);
  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(frame(1)->ClickedLink(), 0);
  EXPECT_EQ(frame(0)->ClickedLink(), -1);
  EXPECT_EQ(page->ClickedLink(), -1);
  // A links_collections count of zero shows that the page's links were never read.
  EXPECT_EQ(page->calls.links_collections, 0);
}

TEST_F(FrameTurnTest, FramesOffSearchesThePage) {
  window.use_frame_check.Click();
  window.frame_box.Select(1);
  // Unticking keeps the chosen entry in the box, but the turn no longer uses it.
  window.use_frame_check.Click();
  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->ClickedLink(), 0);
  EXPECT_EQ(frame(1)->ClickedLink(), -1);
}

TEST_F(FrameTurnTest, AnObjectThatIsNoBrowserFallsBackToThePage) {
  window.use_frame_check.Click();
  window.frame_box.Select(2);
  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->ClickedLink(), 0);
}

TEST_F(FrameTurnTest, APageWithFewerFramesThanThePositionFallsBackToThePage) {
  window.use_frame_check.Click();
  window.frame_box.Select(1);
  // Cutting the page to one frame after position 2 was chosen leaves nothing at that position.
  page->embeddings.resize(1);
  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->ClickedLink(), 0);
  EXPECT_EQ(frame(0)->ClickedLink(), -1);
}

TEST_F(FrameTurnTest, TheFramePositionAppliesToThePageShownAtTheTurn) {
  window.use_frame_check.Click();
  window.frame_box.Select(1);
  // The browser moved on to another frameset; its second frame is searched.
  auto next = Page("http://frameset2/");
  auto second = Page("http://g/main");
  second->AddLink("下一页");
  next->AddFrame(Page("http://g/menu")).AddFrame(second);
  // The new frameset is served for the view most recently asked of the engine, so the browser now
  // shows it, and position 2 picks its second frame.
  window.scene.engine.ServeView(window.scene.engine.views_asked.back(), next);
  window.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(second->ClickedLink(), 0);
}

}  // namespace
}  // namespace tovanel::app
