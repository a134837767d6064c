// Page turns beyond the shown label against the test browser in another process: every label
// of the list, the page's <link rel="next"> opened through Navigate, a rel="next" anchor read
// from the markup, and the same anchor found by reading each link's rel through the engine.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/engine_win.h"
#include "pageturn/browser_discovery.h"
#include "pageturn/desktop_win.h"
#include "pageturn/page_relation.h"
#include "pageturn/page_turner.h"
#include "testing/testbrowser_process_win.h"

namespace tovanel::pageturn {
namespace {

using testing::TestBrowserOptions;
using testing::TestBrowserProcess;
using testing::TestPagePath;

constexpr DWORD kLogWaitMs = 30000;  // a deadline for what must come, generous for a loaded machine

class TurnOptionsAcrossProcesses : public ::testing::Test {
 protected:
  void Open(const std::string& page) {
    browser_ = std::make_unique<TestBrowserProcess>(
        TestBrowserOptions{.layout = "0", .pages = {TestPagePath(page)}});
    ASSERT_TRUE(browser_->ready());
    ASSERT_TRUE(browser_->WaitForLog("navigate", page, kLogWaitMs));
  }

  TurnOutcome Turn(TurnRequest request) {
    request.browser_kind = 0;
    auto turn = engine_.LimitTurn(std::chrono::seconds(10));
    return turner_.TurnPage(request);
  }

  WinDesktop desktop_;
  engine::WinEngine engine_;
  PageTurner turner_{desktop_, engine_, 8};
  std::unique_ptr<TestBrowserProcess> browser_;
};

TEST_F(TurnOptionsAcrossProcesses, EveryLabelOfTheListFindsTheChapterLink) {
  Open("serial/chapter1.html");
  TurnRequest request;
  request.label = "下一页";
  request.label_list = {"下一页", "下一章"};
  EXPECT_EQ(Turn(request), TurnOutcome::kNoMatch) << "the list counts only with the option";
  request.options.try_every_label = true;
  EXPECT_EQ(Turn(request), TurnOutcome::kMatched);
  EXPECT_TRUE(browser_->WaitForLog("click", "serial/chapter2.html", kLogWaitMs));
  EXPECT_EQ(browser_->CountLog("click"), 1);
}

TEST_F(TurnOptionsAcrossProcesses, TheRelationOpensALinkElementAndClicksAnAnchor) {
  Open("serial/part1.html");
  TurnRequest request;
  request.label = "下一页";
  EXPECT_EQ(Turn(request), TurnOutcome::kNoMatch) << "no relation without the option";
  request.options.follow_page_relation = true;
  // part1 declares the next part in a <link> element: the browser is told to go there.
  EXPECT_EQ(Turn(request), TurnOutcome::kFollowedRelation);
  ASSERT_TRUE(browser_->WaitForLog("navigate", "serial/part2.html", kLogWaitMs));
  EXPECT_EQ(browser_->CountLog("click"), 0);
  // part2 marks its "»" anchor rel="nofollow next": it is clicked.
  EXPECT_EQ(Turn(request), TurnOutcome::kFollowedRelation);
  EXPECT_TRUE(browser_->WaitForLog("click", "serial/part3.html", kLogWaitMs));
  ASSERT_TRUE(browser_->WaitForLog("navigate", "serial/part3.html", kLogWaitMs));
  // Back through part3's <link rel="prev">.
  request.direction = TurnDirection::kPrevious;
  request.label = "上一页";
  EXPECT_EQ(Turn(request), TurnOutcome::kFollowedRelation);
  EXPECT_TRUE(browser_->WaitForLog("navigate", "serial/part2.html", kLogWaitMs, /*times=*/2));
  EXPECT_EQ(browser_->CountLog("click"), 1);
}

TEST_F(TurnOptionsAcrossProcesses, TheEngineGivesEachLinksRel) {
  Open("serial/part2.html");
  auto found = DiscoverBrowser(desktop_, engine_, 0, 8);
  ASSERT_NE(found, nullptr);
  auto turn = engine_.LimitTurn(std::chrono::seconds(10));
  auto document = found->GetDocument();
  ASSERT_NE(document, nullptr);
  auto links = document->Links();
  ASSERT_NE(links, nullptr);
  ASSERT_EQ(links->Length(), 3);
  const char* const rels[] = {"prev", "", "nofollow next"};
  for (int i = 0; i < 3; ++i) {
    auto link = links->Item(i);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Rel().value_or("<error>"), rels[i]) << i;
  }
  // Without the markup the scan through the engine finds the same anchor.
  RelationStep step =
      FindPageRelation(*found, *links, 3, nullptr, std::nullopt, TurnDirection::kNext);
  ASSERT_NE(step.link, nullptr);
  EXPECT_FALSE(step.address);
  step.link->Click();
  EXPECT_TRUE(browser_->WaitForLog("click", "serial/part3.html", kLogWaitMs));
}

}  // namespace
}  // namespace tovanel::pageturn
