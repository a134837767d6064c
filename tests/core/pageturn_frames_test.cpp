// The frame list, choosing a frame, and page turns in a frame.
#include <gtest/gtest.h>

#include "pageturn/frames.h"
#include "pageturn_fixture.h"

namespace tovanel::pageturn {
namespace {

// A page of the given frames in an Internet Explorer window, with a tool window on it.
struct FrameTest : ::testing::Test {
  // One frame per address; nullptr stands for an embedded object that is no browser.
  void OpenPageWithFrames(std::initializer_list<const char*> frames) {
    for (const char* address : frames) {
      if (address) page->AddFrame(Page(address));
      else page->AddPlugIn();
    }
    window.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  }
  std::shared_ptr<FakeBrowser> frame(size_t i) { return page->embeddings.at(i); }

  std::shared_ptr<FakeBrowser> page = Page("http://frameset/");
  PageTurnWindow window;
};

TEST_F(FrameTest, APageWithoutFramesGivesAnEmptyDisabledList) {
  OpenPageWithFrames({});
  window.chkframe.Click();
  EXPECT_TRUE(window.cbframe.items().empty());
  EXPECT_FALSE(window.cbframe.enabled);
  EXPECT_EQ(window.current(), "http://frameset/");
}

TEST_F(FrameTest, ThreeFramesAreListedInOrderAndTheFirstSelectedWithoutHighlighting) {
  OpenPageWithFrames({"http://f/top.htm", "http://f/menu.htm", "http://f/main.htm"});
  window.cbframe.hint = "选择框架";
  window.chkframe.Click();
  EXPECT_EQ(window.cbframe.items(),
            (std::vector<std::string>{"1    http://f/top.htm", "2    http://f/menu.htm",
                                      "3    http://f/main.htm"}));
  EXPECT_TRUE(window.cbframe.enabled);
  EXPECT_EQ(window.cbframe.selected(), 0);
  EXPECT_EQ(window.cbframe.text(), "1    http://f/top.htm");
  EXPECT_EQ(window.cbframe.hint, "选择框架") << "selecting the first entry changes no hint";
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(frame(i)->calls.select_alls, 0);
}

TEST_F(FrameTest, AnObjectThatIsNoBrowserIsListedAsAQuestionMark) {
  OpenPageWithFrames({nullptr, "http://f/main.htm"});
  window.chkframe.Click();
  EXPECT_EQ(window.cbframe.items(), (std::vector<std::string>{"?", "2    http://f/main.htm"}));
  EXPECT_TRUE(window.cbframe.enabled);
}

TEST_F(FrameTest, AtMostOneHundredEntries) {
  for (int i = 0; i < 130; ++i) page->AddFrame(Page("http://f/" + std::to_string(i)));
  window.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  window.chkframe.Click();
  ASSERT_EQ(window.cbframe.items().size(), 100u);
  EXPECT_EQ(window.cbframe.items().back(), "100    http://f/99");
  EXPECT_EQ(FrameCount(*page->NewReference()), 100);
}

TEST_F(FrameTest, UntickingDisablesTheListAndKeepsItsEntries) {
  OpenPageWithFrames({"http://f/a", "http://f/b"});
  window.chkframe.Click();
  window.chkframe.Click();
  EXPECT_FALSE(window.chkframe.checked());
  EXPECT_FALSE(window.cbframe.enabled);
  EXPECT_EQ(window.cbframe.items().size(), 2u);
}

TEST_F(FrameTest, TickingAgainRebuildsFromThePageShownThen) {
  OpenPageWithFrames({"http://f/a", "http://f/b"});
  window.chkframe.Click();
  window.chkframe.Click();
  page->embeddings.pop_back();
  window.chkframe.Click();
  EXPECT_EQ(window.cbframe.items(), (std::vector<std::string>{"1    http://f/a"}));
}

TEST_F(FrameTest, NoBrowserFoundEmptiesAndDisablesTheList) {
  OpenPageWithFrames({"http://f/a"});
  window.chkframe.Click();
  window.chkframe.Click();
  window.scene.desktop.Destroy(window.scene.desktop.FindTopLevel("IEFrame"));
  window.chkframe.Click();
  EXPECT_TRUE(window.cbframe.items().empty());
  EXPECT_EQ(window.cbframe.text(), "");
  EXPECT_FALSE(window.cbframe.enabled);
}

TEST_F(FrameTest, AnAddressThatCannotBeReadCutsTheListShortAndLeavesItDisabled) {
  OpenPageWithFrames({"http://f/a", "http://f/b", "http://f/c"});
  frame(1)->address.reset();
  window.chkframe.Click();
  EXPECT_EQ(window.cbframe.items(), (std::vector<std::string>{"1    http://f/a"}));
  EXPECT_FALSE(window.cbframe.enabled);
}

TEST_F(FrameTest, ChoosingAnEntryHighlightsThatFrameAndShowsTheEntryAsHint) {
  OpenPageWithFrames({"http://f/a", "http://f/b", "http://f/c"});
  window.chkframe.Click();
  window.cbframe.Select(1);
  EXPECT_EQ(window.cbframe.hint, "2    http://f/b");
  EXPECT_EQ(frame(0)->calls.select_alls, 0);
  EXPECT_EQ(frame(1)->calls.select_alls, 1);
  EXPECT_EQ(frame(2)->calls.select_alls, 0);
}

TEST_F(FrameTest, ChoosingAQuestionMarkOnlySetsTheHint) {
  OpenPageWithFrames({"http://f/a", nullptr});
  window.chkframe.Click();
  window.cbframe.Select(1);
  EXPECT_EQ(window.cbframe.hint, "?");
  EXPECT_EQ(frame(0)->calls.select_alls, 0);
  EXPECT_EQ(page->calls.select_alls, 0);
}

TEST_F(FrameTest, ADisabledListIgnoresChanges) {
  OpenPageWithFrames({"http://f/a", "http://f/b"});
  window.chkframe.Click();
  window.chkframe.Click();
  window.cbframe.hint = "选择框架";
  window.cbframe.Select(1);
  EXPECT_EQ(window.cbframe.hint, "选择框架");
  EXPECT_EQ(frame(1)->calls.select_alls, 0);
}

TEST_F(FrameTest, AFrameGoneSinceTheListWasBuiltIsNotHighlighted) {
  OpenPageWithFrames({"http://f/a", "http://f/b"});
  window.chkframe.Click();
  auto gone = frame(1);
  page->embeddings.pop_back();
  window.cbframe.Select(1);
  EXPECT_EQ(window.cbframe.hint, "2    http://f/b");
  EXPECT_EQ(gone->calls.select_alls, 0);
}

// --- Page turns with frames ----------------------------------------------------------------------

struct FrameTurnTest : FrameTest {
  FrameTurnTest() {
    page->AddLink("下一页");
    OpenPageWithFrames({"http://f/menu", "http://f/main", nullptr});
    frame(0)->AddLink("下一页");
    frame(1)->AddLink("下一页");
    window.cb1.SetText("下一页");
  }
};

TEST_F(FrameTurnTest, TheChosenFrameIsSearchedAndNotThePage) {
  window.chkframe.Click();
  window.cbframe.Select(1);
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(frame(1)->ClickedLink(), 0);
  EXPECT_EQ(frame(0)->ClickedLink(), -1);
  EXPECT_EQ(page->ClickedLink(), -1);
  EXPECT_EQ(page->calls.links_collections, 0);
}

TEST_F(FrameTurnTest, FramesOffSearchesThePage) {
  window.chkframe.Click();
  window.cbframe.Select(1);
  window.chkframe.Click();
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->ClickedLink(), 0);
  EXPECT_EQ(frame(1)->ClickedLink(), -1);
}

TEST_F(FrameTurnTest, AnObjectThatIsNoBrowserFallsBackToThePage) {
  window.chkframe.Click();
  window.cbframe.Select(2);
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->ClickedLink(), 0);
}

TEST_F(FrameTurnTest, APageWithFewerFramesThanThePositionFallsBackToThePage) {
  window.chkframe.Click();
  window.cbframe.Select(1);
  page->embeddings.resize(1);
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(page->ClickedLink(), 0);
  EXPECT_EQ(frame(0)->ClickedLink(), -1);
}

TEST_F(FrameTurnTest, TheFramePositionAppliesToThePageShownAtTheTurn) {
  window.chkframe.Click();
  window.cbframe.Select(1);
  // The browser moved on to another frameset; its second frame is searched.
  auto next = Page("http://frameset2/");
  auto second = Page("http://g/main");
  second->AddLink("下一页");
  next->AddFrame(Page("http://g/menu")).AddFrame(second);
  window.scene.engine.ServeView(
      window.scene.engine.views_asked.back(), next);
  window.turner.TurnPage(TurnDirection::kNext);
  EXPECT_EQ(second->ClickedLink(), 0);
}

TEST(FrameAccess, NoDocumentNoFrames) {
  auto page = Page("http://blank/");
  page->AddFrame(Page("http://f/"));
  page->has_document = false;
  auto browser = page->NewReference();
  EXPECT_EQ(FrameCount(*browser), 0);
  EXPECT_EQ(FrameBrowser(*browser, 0), nullptr);
}

TEST(FrameAccess, PositionsOutsideTheDocumentGiveNone) {
  auto page = Page("http://frameset/");
  page->AddFrame(Page("http://f/"));
  auto browser = page->NewReference();
  EXPECT_EQ(FrameBrowser(*browser, -1), nullptr);
  EXPECT_EQ(FrameBrowser(*browser, 1), nullptr);
  EXPECT_EQ(FakeBrowser::Of(FrameBrowser(*browser, 0).get()), page->embeddings[0].get());
}

TEST(FrameAccess, ADocumentThatIsNoContainerHasNoFrames) {
  auto page = Page("http://image.png");
  page->AddFrame(Page("http://f/"));
  page->embeddings_fail = true;
  EXPECT_EQ(FrameCount(*page->NewReference()), 0);
}

TEST(FrameAccess, EntryText) {
  EXPECT_EQ(FrameListEntry(0, "http://a/"), "1    http://a/");
  EXPECT_EQ(FrameListEntry(11, ""), "12    ");
}

}  // namespace
}  // namespace tovanel::pageturn
