// Frames of a page: listing them, highlighting one, and page turns in the chosen frame.
#include <gtest/gtest.h>

#include "pageturn/frames.h"
#include "pageturn_fixture.h"

namespace tovanel::pageturn {
namespace {

// Every test in this file asks for the Internet Explorer kind, which TurnerOnDesktop probes as
// version 8 by default.
constexpr int kIe = int(BrowserKind::kInternetExplorer);

// A page of the given frames in an Internet Explorer window, and page turning on it.
struct FramePage {
  // One frame per address; nullptr stands for an embedded object that is no browser.
  void Open(std::initializer_list<const char*> frames) {
    // A null address adds a plug-in instead of a frame, so positions in `embeddings` still count
    // every object.
    for (const char* address : frames) {
      if (address) page->AddFrame(Page(address));
      else page->AddPlugIn();
    }
    // The window opens only after every frame has been added, so discovery finds the finished
    // page.
    on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  }
  // at() throws on a position past the end, rather than handing back a missing frame.
  std::shared_ptr<FakeBrowser> frame(size_t i) { return page->embeddings.at(i); }

  // `page` is declared before `on`, so it is built first; `on` owns the desktop the page's window
  // opens on.
  std::shared_ptr<FakeBrowser> page = Page("http://frameset/");
  TurnerOnDesktop on;
};
// Combines the page and its turner with gtest's fixture base so that TEST_F bodies use them
// directly.
struct FramePageTest : FramePage, ::testing::Test {};

// An entry is the 1-based position, four blanks and the address, or "?" for an object that is no
// browser. An unreadable address stops the list there and marks it incomplete. With no browser of
// the kind the list is empty and incomplete.
TEST(FramePages, ListingGivesAnEntryPerEmbeddedObjectAndSaysWhetherItIsComplete) {
  struct Case {
    const char* scenario;
    std::function<void(FramePage&)> build;
    std::vector<std::string> entries;
    bool complete;
  } cases[] = {
      {"no frames", [](FramePage& t) { t.Open({}); }, {}, true},
      {"three frames in document order",
       [](FramePage& t) {
         t.Open({"http://f/top.htm", "http://f/menu.htm", "http://f/main.htm"});
       },
       {"1    http://f/top.htm", "2    http://f/menu.htm", "3    http://f/main.htm"},
       true},
      {"an object that is no browser",
       [](FramePage& t) {
         t.Open({nullptr, "http://f/main.htm"});
       },
       {"?", "2    http://f/main.htm"},
       true},
      {"an address that cannot be read cuts the list short",
       [](FramePage& t) {
         t.Open({"http://f/a", "http://f/b", "http://f/c"});
         t.frame(1)->address.reset();
       },
       {"1    http://f/a"},
       false},
      {"no browser of the kind", [](FramePage&) {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    FramePage t;
    c.build(t);
    FrameListing listing = t.on.turner.ListFrames(kIe);
    EXPECT_EQ(listing.entries, c.entries);
    EXPECT_EQ(listing.complete, c.complete);
    // Listing must never select anything: plug-ins are skipped here, and every frame's select-all
    // count must stay 0.
    for (const auto& embedded : t.page->embeddings) {
      if (!embedded) continue;  // an object that is no browser
      EXPECT_EQ(embedded->calls.select_alls, 0) << "listing highlights nothing";
    }
  }
}

// ListFrames runs discovery itself and sets the current browser. Once the only IEFrame is
// destroyed, the next listing is incomplete.
TEST_F(FramePageTest, ListingFindsTheBrowserAfresh) {
  Open({"http://f/a"});
  ASSERT_TRUE(on.turner.ListFrames(kIe).complete);
  EXPECT_EQ(on.current(), "http://frameset/");
  on.scene.desktop.Destroy(on.scene.desktop.FindTopLevel("IEFrame"));
  EXPECT_FALSE(on.turner.ListFrames(kIe).complete);
  EXPECT_EQ(on.current(), "http://frameset/") << "a failed search keeps the current browser";
}

// Only the first 100 of 130 frames are listed. The last entry shows position 100 for frame index
// 99, because entries count from 1.
TEST_F(FramePageTest, AtMostOneHundredEntries) {
  for (int i = 0; i < 130; ++i) page->AddFrame(Page("http://f/" + std::to_string(i)));
  on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  FrameListing listing = on.turner.ListFrames(kIe);
  ASSERT_EQ(listing.entries.size(), 100u);
  EXPECT_EQ(listing.entries.back(), "100    http://f/99");
}

// HighlightFrame uses the current browser, so before any listing there is none and nothing
// happens. Its argument is the 0-based frame position.
TEST_F(FramePageTest, HighlightingSelectsAllInThatFrameOfTheCurrentBrowser) {
  Open({"http://f/a", "http://f/b", "http://f/c"});
  on.turner.HighlightFrame(1);
  EXPECT_EQ(frame(1)->calls.select_alls, 0) << "no current browser yet";
  on.turner.ListFrames(kIe);
  on.turner.HighlightFrame(1);
  EXPECT_EQ(frame(0)->calls.select_alls, 0);
  EXPECT_EQ(frame(1)->calls.select_alls, 1);
  EXPECT_EQ(frame(2)->calls.select_alls, 0);
  // The frame is kept alive through `gone` after the page drops it, so its counter can still be
  // checked.
  auto gone = frame(2);
  page->embeddings.pop_back();
  // Position 2 no longer exists, so neither the removed frame nor the page itself may be selected.
  on.turner.HighlightFrame(2);
  EXPECT_EQ(gone->calls.select_alls, 0) << "a frame gone since the listing";
  EXPECT_EQ(page->calls.select_alls, 0);
}

// A FrameChoice holds a switch and a 0-based position. A turn falls back to the page when frames
// are off, the position is -1 or past the end, or the object at that position is no browser.
TEST(FramePages, ATurnSearchesTheChosenFrameOrFallsBackToThePage) {
  struct Case {
    const char* scenario;
    FrameChoice frame;
    int clicked_in;  // -1 the page, otherwise the frame's position
  } cases[] = {
      {"the chosen frame, not the page", {true, 1}, 1},
      {"frames off: the page", {false, 1}, -1},
      {"an object that is no browser: the page", {true, 2}, -1},
      {"no frame chosen: the page", {true, -1}, -1},
      {"a position beyond the frames: the page", {true, 7}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    FramePage t;
    // The page and frames 0 and 1 all hold a matching link at position 0, so which one gets
    // clicked shows where the search ran.
    t.page->AddLink("下一页");
    t.Open({"http://f/menu", "http://f/main", nullptr});
    t.frame(0)->AddLink("下一页");
    t.frame(1)->AddLink("下一页");
    EXPECT_EQ(t.on.turner.TurnPage(Request("下一页", kIe, c.frame)), TurnOutcome::kMatched);
    // ClickedLink gives the clicked link's position or -1. Frame 0 is never chosen, so its link
    // must stay unclicked.
    EXPECT_EQ(t.page->ClickedLink(), c.clicked_in < 0 ? 0 : -1);
    EXPECT_EQ(t.frame(0)->ClickedLink(), -1);
    EXPECT_EQ(t.frame(1)->ClickedLink(), c.clicked_in == 1 ? 0 : -1);
    if (c.clicked_in >= 0) {
      // When a frame is searched, the page's own links collection is never opened.
      EXPECT_EQ(t.page->calls.links_collections, 0) << "the page itself is not searched";
    }
  }
}

TEST(FrameAccess, NoDocumentNoFrames) {
  auto page = Page("http://blank/");
  page->AddFrame(Page("http://f/"));
  // Without a document, the frame added above is not counted, and position 0 gives no browser.
  page->has_document = false;
  auto browser = page->NewReference();
  EXPECT_EQ(FrameCount(*browser), 0);
  EXPECT_EQ(FrameBrowser(*browser, 0), nullptr);
}

// With one frame, only position 0 is valid, and it yields the browser of that embedded page.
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
  // A failing embeddings read counts as no frames, not as an error.
  page->embeddings_fail = true;
  EXPECT_EQ(FrameCount(*page->NewReference()), 0);
}

TEST(FrameAccess, EntryText) {
  EXPECT_EQ(FrameListEntry(0, "http://a/"), "1    http://a/");
  // The position is shown as the index plus 1, so 11 gives "12"; an empty address leaves only the
  // four blanks.
  EXPECT_EQ(FrameListEntry(11, ""), "12    ");
}

}  // namespace
}  // namespace tovanel::pageturn
