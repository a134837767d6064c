// The link collection's calls into a browser in another process: the link panel's navigation
// (IWebBrowser2::Navigate) and the similar-link watch's read of the page, on the caller's
// thread and on the reader's own thread.
#include <windows.h>

#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>

#include "app/page_link_reader_win.h"
#include "engine/engine_win.h"
#include "links/similar_links.h"
#include "pageturn/desktop_win.h"
#include "pageturn/page_turner.h"
#include "testing/testbrowser_process_win.h"

namespace tovanel::links {
namespace {

using testing::TestBrowserOptions;
using testing::TestBrowserProcess;
using testing::TestPagePath;

constexpr DWORD kLogWaitMs = 10000;
constexpr int kInternetExplorer = 0;

std::string FileUrl(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return "file:///" + path;
}

bool Lists(const std::vector<PageLink>& links, std::string_view address_end) {
  return std::any_of(links.begin(), links.end(),
                     [&](const PageLink& link) { return link.address.ends_with(address_end); });
}

class PageLinksAcrossProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    browser_ = std::make_unique<TestBrowserProcess>(
        TestBrowserOptions{.layout = "0", .pages = {TestPagePath("story/chapter2.html")}});
    ASSERT_TRUE(browser_->ready());
  }
  WinDesktop desktop_;
  engine::WinEngine engine_;
  pageturn::PageTurner turner_{desktop_, engine_, 8};
  std::unique_ptr<TestBrowserProcess> browser_;
};

TEST_F(PageLinksAcrossProcesses, NavigateSendsTheBrowsersWindowToTheAddress) {
  auto turn = engine_.LimitTurn(std::chrono::seconds(10));
  ASSERT_TRUE(turner_.FindBrowser(kInternetExplorer));
  EXPECT_TRUE(turner_.current_browser()->Navigate(
      {FileUrl(TestPagePath("story/chapter4.html")), 0, "", "", ""}));
  EXPECT_TRUE(browser_->WaitForLog("navigate", "story/chapter4.html", kLogWaitMs));
}

TEST_F(PageLinksAcrossProcesses, ThePagesLinksAreReadWithAddressAndText) {
  auto turn = engine_.LimitTurn(std::chrono::seconds(10));
  ASSERT_TRUE(turner_.FindBrowser(kInternetExplorer));
  std::optional<std::vector<PageLink>> links = ReadPageLinks(*turner_.current_browser());
  ASSERT_TRUE(links);
  EXPECT_TRUE(Lists(*links, "story/chapter1.html"));
  EXPECT_TRUE(Lists(*links, "story/chapter3.html"));
  for (const PageLink& link : *links) {
    if (link.address.ends_with("story/index.html")) {
      EXPECT_EQ(link.text, "目录");
    }
  }
}

// The reader's own thread finds the browser and reads the page; the result is handed over by a
// message on this thread, and a second start while the first runs is refused.
TEST_F(PageLinksAcrossProcesses, TheReaderHandsThePageOverOnTheCallersThread) {
  app::WinPageLinkReader reader;
  ASSERT_TRUE(reader.Create());
  bool done = false;
  DWORD done_on = 0;
  std::optional<std::vector<PageLink>> links;
  ASSERT_TRUE(reader.Start(kInternetExplorer, 8, [&](auto page) {
    done = true;
    done_on = GetCurrentThreadId();
    links = std::move(page);
  }));
  EXPECT_FALSE(reader.Start(kInternetExplorer, 8, [](auto) {}));
  const ULONGLONG end = GetTickCount64() + 20000;
  while (!done && GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 500, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  ASSERT_TRUE(done);
  EXPECT_EQ(done_on, GetCurrentThreadId());
  ASSERT_TRUE(links);
  EXPECT_TRUE(Lists(*links, "story/chapter3.html"));
}

}  // namespace
}  // namespace tovanel::links
