// Page turns with the real adapters against the test browser in another process: the click
// lands on the right link and the browser follows it; frames; links read in batches agree with
// links read one by one; and a browser that stops answering cannot hold a turn.
#include <windows.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "app/page_turn_mapping.h"
#include "base/collation_win.h"
#include "engine/engine_win.h"
#include "pageturn/browser_discovery.h"
#include "pageturn/browser_kinds.h"
#include "pageturn/desktop_win.h"
#include "pageturn/page_turner.h"
#include "testing/testbrowser_process_win.h"

namespace tovanel::pageturn {
namespace {

using std::chrono::milliseconds;
using testing::TestBrowserOptions;
using testing::TestBrowserProcess;
using testing::TestPagePath;

constexpr DWORD kLogWaitMs = 30000;  // a deadline for what must come, generous for a loaded machine

// The tool window's controls that page turning reads and shows its outcomes in, Internet
// Explorer selected.
struct TurnControls {
  WinCollation collation;
  ui::ComboBox next_label_box{collation}, previous_label_box{collation},
      browser_kind_box{collation}, frame_box{collation};
  ui::CheckBox use_frame_check, every_label_check, page_relation_check;
  TurnControls() {
    next_label_box.SetText("下一页");
    previous_label_box.SetText("上一页");
    browser_kind_box.SetItems(BrowserKindCaptions());
    browser_kind_box.Select(0, false);
    frame_box.enabled = false;
  }
  app::PageTurnControls Refs() {
    return {next_label_box, previous_label_box, browser_kind_box,   use_frame_check,
            frame_box,      every_label_check,  page_relation_check};
  }
};

class TurnAcrossProcesses : public ::testing::Test {
 protected:
  void Open(std::vector<std::string> pages, unsigned hang_ms = 0, unsigned hang_after = 0) {
    browser_ =
        std::make_unique<TestBrowserProcess>(TestBrowserOptions{.layout = "0",
                                                                .pages = std::move(pages),
                                                                .hang_ms = hang_ms,
                                                                .hang_after_calls = hang_after});
    ASSERT_TRUE(browser_->ready());
  }

  WinDesktop desktop_;
  engine::WinEngine engine_;
  TurnControls controls_;
  PageTurner turner_{desktop_, engine_, 8};
  app::PageTurnMapping turn_{controls_.Refs(), turner_};
  std::unique_ptr<TestBrowserProcess> browser_;
};

TEST_F(TurnAcrossProcesses, AChineseLabelClicksTheLinkWhoseWholeTextItIs) {
  Open({TestPagePath("story/chapter1.html")});
  {
    auto turn = engine_.LimitTurn(std::chrono::seconds(10));
    turn_.TurnPage(TurnDirection::kNext);
  }
  // The first link only begins with the label; the match is the later "下一页" among blanks.
  EXPECT_TRUE(browser_->WaitForLog("click", "story/chapter2.html", kLogWaitMs));
  EXPECT_TRUE(browser_->WaitForLog("navigate", "story/chapter2.html", kLogWaitMs));
  EXPECT_EQ(browser_->CountLog("click"), 1);
  EXPECT_EQ(controls_.next_label_box.items(), std::vector<std::string>{"下一页"});

  // The next turn works on the page the browser has moved to, in both directions.
  {
    auto turn = engine_.LimitTurn(std::chrono::seconds(10));
    turn_.TurnPage(TurnDirection::kNext);
  }
  EXPECT_TRUE(browser_->WaitForLog("navigate", "story/chapter3.html", kLogWaitMs));
  {
    auto turn = engine_.LimitTurn(std::chrono::seconds(10));
    turn_.TurnPage(TurnDirection::kPrevious);
  }
  EXPECT_TRUE(browser_->WaitForLog("click", "story/chapter2.html", kLogWaitMs));
  EXPECT_EQ(browser_->CountLog("click"), 3);
  EXPECT_EQ(controls_.previous_label_box.items(), std::vector<std::string>{"上一页"});
}

TEST_F(TurnAcrossProcesses, ALabelNoLinkCarriesClicksNothing) {
  Open({TestPagePath("story/chapter1.html")});
  controls_.next_label_box.SetText("下一章");
  turn_.TurnPage(TurnDirection::kNext);
  EXPECT_TRUE(turner_.current_browser() != nullptr);  // the browser was found
  EXPECT_TRUE(controls_.next_label_box.items().empty());
  // A turn with a label the page has must click; whatever the first turn did reached the
  // browser before, so its log holds the second turn's click alone.
  controls_.next_label_box.SetText("下一页");
  turn_.TurnPage(TurnDirection::kNext);
  EXPECT_TRUE(browser_->WaitForLog("click", "story/chapter2.html", kLogWaitMs));
  EXPECT_EQ(browser_->CountLog("click"), 1);
}

TEST_F(TurnAcrossProcesses, FramesAreListedHighlightedAndTurnedIn) {
  Open({TestPagePath("frames/index.html")});
  controls_.use_frame_check.SetChecked(true);
  turn_.OnUseFrameClicked();
  ASSERT_EQ(controls_.frame_box.items().size(), 3u);
  const char* const names[] = {"header.html", "content1.html", "footer.html"};
  for (int i = 0; i < 3; ++i) {
    const std::string& entry = controls_.frame_box.items()[size_t(i)];
    EXPECT_EQ(entry.substr(0, 5), std::to_string(i + 1) + "    ") << entry;
    EXPECT_TRUE(entry.ends_with(std::string("frames/") + names[i])) << entry;
  }
  EXPECT_TRUE(controls_.frame_box.enabled);
  EXPECT_EQ(controls_.frame_box.selected(), 0);
  EXPECT_EQ(browser_->CountLog("selectall"), 0);  // nothing highlighted before a choice

  controls_.frame_box.Select(1, false);
  turn_.OnFrameChosen();
  EXPECT_TRUE(browser_->WaitForLog("selectall", "frames/content1.html", kLogWaitMs));
  EXPECT_EQ(browser_->CountLog("selectall"), 1);
  EXPECT_EQ(controls_.frame_box.hint, controls_.frame_box.items()[1]);

  // The header frame has a "下一页" link too, earlier in the page: only the chosen frame counts.
  turn_.TurnPage(TurnDirection::kNext);
  EXPECT_TRUE(browser_->WaitForLog("click", "frames/content2.html", kLogWaitMs));
  EXPECT_EQ(browser_->CountLog("click"), 1);
}

// Reading a collection in ascending order goes through the enumerator in batches; any other
// order goes through item(). Both must give the same links, whatever the order of the reads.
TEST_F(TurnAcrossProcesses, LinksReadInBatchesAreTheLinksReadOneByOne) {
  testing::TempFolder folder;
  std::string page = "<html><head><meta charset=\"utf-8\"><title>many</title></head><body>";
  const int kLinks = 150;  // several batches
  for (int i = 0; i < kLinks; ++i)
    page += "<a href=\"p" + std::to_string(i) + ".html\">\n 第" + std::to_string(i) + "页 </a>";
  page += "</body></html>";
  folder.WriteFile("many.html", page);
  Open({folder.PathOf("many.html")});
  auto found = DiscoverBrowser(desktop_, engine_, 0, 8);
  ASSERT_NE(found, nullptr);
  auto document = found->GetDocument();
  ASSERT_NE(document, nullptr);

  struct Read {
    std::string text, href;
  };
  auto read = [&](engine::LinkCollection& links, int i) {
    auto element = links.Item(i);
    if (!element) return Read{"<none>", ""};
    return Read{element->OuterText().value_or("<error>"), element->Href().value_or("<error>")};
  };
  std::vector<Read> one_by_one(kLinks);
  auto backwards = document->Links();
  ASSERT_NE(backwards, nullptr);
  ASSERT_EQ(backwards->Length(), kLinks);
  for (int i = kLinks - 1; i >= 0; --i) one_by_one[size_t(i)] = read(*backwards, i);
  EXPECT_NE(one_by_one[7].text.find("第7页"), std::string::npos) << one_by_one[7].text;
  EXPECT_TRUE(one_by_one[7].href.ends_with("/p7.html")) << one_by_one[7].href;

  std::vector<int> orders[] = {{}, {0, 1, 2, 9, 10, 40, 41, 149}, {5, 3, 4, 100, 99}};
  for (int i = 0; i < kLinks; ++i) orders[0].push_back(i);
  for (const auto& order : orders) {
    auto links = document->Links();
    ASSERT_NE(links, nullptr);
    for (int i : order) {
      Read r = read(*links, i);
      EXPECT_EQ(r.text, one_by_one[size_t(i)].text) << "position " << i;
      EXPECT_EQ(r.href, one_by_one[size_t(i)].href) << "position " << i;
    }
    EXPECT_EQ(links->Item(kLinks), nullptr);
    EXPECT_EQ(links->Item(-1), nullptr);
  }
}

// A window whose timer and sent messages show whether this thread's message loop runs.
class Heartbeat {
 public:
  Heartbeat() {
    window_ = CreateWindowExW(0, L"STATIC", L"heartbeat", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                              nullptr, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(window_, 1, 50, &Tick);
  }
  ~Heartbeat() { DestroyWindow(window_); }
  HWND window() const { return window_; }
  int ticks() const { return ticks_; }
  // Runs the message loop until a tick arrives or `ms` pass.
  bool PumpUntilTick(DWORD ms) {
    const int before = ticks_;
    const DWORD start = GetTickCount();
    MSG msg;
    while (ticks_ == before && GetTickCount() - start < ms) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    return ticks_ > before;
  }

 private:
  static void CALLBACK Tick(HWND window, UINT, UINT_PTR, DWORD) {
    ++reinterpret_cast<Heartbeat*>(GetWindowLongPtrW(window, GWLP_USERDATA))->ticks_;
  }
  HWND window_;
  int ticks_ = 0;
};

struct HangCase {
  unsigned calls_before_hang;  // 0: the document's window; later: inside the link scan
};

class TurnWithHangingBrowser : public TurnAcrossProcesses,
                               public ::testing::WithParamInterface<HangCase> {};

TEST_P(TurnWithHangingBrowser, TheTurnEndsWithinItsBoundAndTheLoopRunsOn) {
  constexpr unsigned kHangMs = 40000;
  Open({TestPagePath("story/chapter1.html")}, kHangMs, GetParam().calls_before_hang);
  Heartbeat heartbeat;
  ASSERT_TRUE(heartbeat.PumpUntilTick(2000));

  // Another thread sends this thread a message while the turn waits for the browser: once the
  // browser's log says it hangs.
  std::atomic<bool> hanging{false}, answered{false};
  std::thread sender([&] {
    hanging = browser_->WaitForLog("hang", std::to_string(kHangMs), kLogWaitMs);
    if (!hanging) return;
    DWORD_PTR result = 0;
    answered =
        SendMessageTimeoutW(heartbeat.window(), WM_NULL, 0, 0, SMTO_BLOCK, 5000, &result) != 0;
  });
  const DWORD start = GetTickCount();
  {
    // Room for the calls before the hang on a loaded machine; the hanging call itself is cut
    // at its own deadline, long before the hang ends.
    auto turn = engine_.LimitTurn(std::chrono::seconds(15));
    turn_.TurnPage(TurnDirection::kNext);
  }
  const DWORD took = GetTickCount() - start;
  sender.join();
  // Without the bound the turn would last as long as the browser hangs.
  EXPECT_LT(took, kHangMs / 2) << "the turn waited for the hanging browser";
  ASSERT_TRUE(hanging) << "the browser never hung";
  EXPECT_TRUE(answered) << "a message sent during the turn was not answered";
  EXPECT_TRUE(heartbeat.PumpUntilTick(2000)) << "the message loop did not run after the turn";
  EXPECT_EQ(browser_->CountLog("click"), 0);
}

INSTANTIATE_TEST_SUITE_P(AtDifferentCalls, TurnWithHangingBrowser,
                         ::testing::Values(HangCase{0}, HangCase{8}), [](const auto& info) {
                           return "HangAtCall" + std::to_string(info.param.calls_before_hang + 1);
                         });

}  // namespace
}  // namespace tovanel::pageturn
