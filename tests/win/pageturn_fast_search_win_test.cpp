// The fast link search against the full scan with the real adapters and the test browser in
// another process: generated pages, each searched both ways for the link a turn would click;
// and what a search costs in calls the browser serves, on a small page and a large one.
#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>

#include <map>

#include <gtest/gtest.h>

#include "engine/com_ptr_win.h"
#include "engine/engine_win.h"
#include "links/html_address.h"
#include "pageturn/browser_discovery.h"
#include "pageturn/desktop_win.h"
#include "pageturn/fast_link_search.h"
#include "pageturn/link_search.h"
#include "testbrowser_client_win.h"
#include "testing/markup_hidden.h"
#include "testing/page_generator.h"
#include "testing/testbrowser_process_win.h"

namespace tovanel::pageturn {
namespace {

using engine::ComPtr;
using engine::Variant;
using testing::TempFolder;
using testing::TestBrowserOptions;
using testing::TestBrowserProcess;

constexpr DWORD kWaitMs = 30000;

// The test browser showing pages of one folder, moved from page to page from outside (as a
// user would click), and the program's engine adapter and kept browser object on it.
class FolderInBrowser {
 public:
  explicit FolderInBrowser(const std::string& first) {
    folder_.WriteFile("first.html", first);
    process_ = std::make_unique<TestBrowserProcess>(
        TestBrowserOptions{.layout = "0", .pages = {folder_.PathOf("first.html")}});
    if (!process_->ready()) return;
    view_ = testing::ViewOfIe7(process_->top_window());
    remote_ = testing::BrowserOfDocument(testing::DocumentOfView(view_).get());
    browser_ = DiscoverBrowser(desktop_, engine_, 0, 8);
  }
  bool ready() const { return remote_ && browser_; }
  engine::Browser& browser() { return *browser_; }
  engine::WinEngine& engine() { return engine_; }

  // Writes the page and has the browser show it; false when it did not arrive. The browser's
  // own address tells (its log is for the program's clicks).
  bool Show(const std::string& name, const std::string& markup) {
    folder_.WriteFile(name, markup);
    Variant address, none;
    V_VT(address.get()) = VT_BSTR;
    V_BSTR(address.get()) = SysAllocString(
        Widen(html::FileAddressFromPath(folder_.PathOf(name))).c_str());
    if (FAILED(remote_->Navigate2(address.get(), none.get(), none.get(), none.get(), none.get())))
      return false;
    for (DWORD start = GetTickCount(); GetTickCount() - start < kWaitMs; Sleep(10))
      if (testing::LocationOf(remote_.get()).ends_with("/" + name)) return true;
    return false;
  }

  // The calls the browser has served so far, after the releases of the program's last search
  // have reached it.
  long Served() {
    engine_.calls().WaitForReleases(std::chrono::seconds(10));
    DWORD_PTR served = 0;
    static const UINT message = RegisterWindowMessageW(L"TovanelTestBrowserCalls");
    SendMessageTimeoutW(view_, message, 0, 0, SMTO_ABORTIFHUNG, 5000, &served);
    return long(served);
  }

 private:
  static std::wstring Widen(const std::string& utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
  }

  TempFolder folder_;
  std::unique_ptr<TestBrowserProcess> process_;
  HWND view_ = nullptr;
  ComPtr<IWebBrowser2> remote_;  // this test's own reference, for the navigations
  WinDesktop desktop_;
  engine::WinEngine engine_;
  std::unique_ptr<engine::Browser> browser_;
};

// The address of the link the search finds, "(none)" when it finds none.
std::string Found(engine::Browser& browser, const std::string& label) {
  auto link = FindPageLink(browser, label);
  if (!link) return "(none)";
  return link->Href().value_or("(unreadable)");
}

TEST(FastSearchAcrossProcesses, FindsTheLinkTheScanFindsOnGeneratedPages) {
  FolderInBrowser shown("<html><body>start</body></html>");
  ASSERT_TRUE(shown.ready());
  std::map<int, int> outcomes;
  int searches = 0, decided = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    const testing::GeneratedPage page = testing::GeneratePage(seed, seed % 15 == 0 ? 300 : 30);
    const std::string name = "gen" + std::to_string(seed) + ".html";
    ASSERT_TRUE(shown.Show(name, page.markup)) << name;
    const auto& labels = testing::GeneratedLabels();
    for (const std::string& label : {page.label, labels[seed % labels.size()]}) {
      SCOPED_TRACE(::testing::Message() << name << ", label \"" << label << "\"\n" << page.markup);
      auto turn = shown.engine().LimitTurn(std::chrono::seconds(30));
      auto scanning = testing::WithoutMarkup(shown.browser());
      const std::string scanned = Found(*scanning, label);
      EXPECT_EQ(Found(shown.browser(), label), scanned);

      auto document = shown.browser().GetDocument();
      ASSERT_NE(document, nullptr);
      auto links = document->Links();
      ASSERT_NE(links, nullptr);
      auto length = links->Length();
      ASSERT_TRUE(length);
      FastSearch fast = FastFindPageLink(shown.browser(), *document, *links, *length, label);
      ++searches;
      ++outcomes[int(fast.outcome)];
      if (!fast.decided()) continue;
      ++decided;
      EXPECT_EQ(fast.link ? fast.link->Href().value_or("(unreadable)") : "(none)", scanned)
          << "outcome " << int(fast.outcome);
    }
  }
  // The test browser serves the very markup its links come from: the search should rarely
  // need the scan, only for the labels its filter cannot use or pages thick with candidates.
  EXPECT_GT(decided, searches * 6 / 10);
  EXPECT_GT(outcomes[int(FastOutcome::kFound)], 0);
  EXPECT_GT(outcomes[int(FastOutcome::kNoMatch)], 0);
  EXPECT_EQ(outcomes[int(FastOutcome::kCountDiffers)], 0);
  EXPECT_EQ(outcomes[int(FastOutcome::kAddressDiffers)], 0);
}

// A page of `count` links, the last of which carries the label.
std::string ListPage(int count) {
  std::string markup = "<html><head><meta charset=\"utf-8\"></head><body>\n";
  for (int i = 1; i < count; ++i)
    markup += "<a href=\"item" + std::to_string(i) + ".html\">Link " + std::to_string(i) + "</a>\n";
  return markup + "<p><a href=\"next.html\">下一页</a></p></body></html>\n";
}

TEST(FastSearchAcrossProcesses, CostsTheSameCallsOnASmallPageAndOnALargeOne) {
  FolderInBrowser shown("<html><body>start</body></html>");
  ASSERT_TRUE(shown.ready());
  // One search first: the member numbers are looked up once per browser object.
  ASSERT_TRUE(shown.Show("warm.html", ListPage(10)));
  EXPECT_NE(Found(shown.browser(), "下一页"), "(none)");

  std::vector<long> costs;
  for (int count : {50, 2000, 50}) {
    ASSERT_TRUE(shown.Show("list" + std::to_string(count) + ".html", ListPage(count)));
    const long before = shown.Served();
    {
      auto turn = shown.engine().LimitTurn(std::chrono::seconds(30));
      EXPECT_TRUE(Found(shown.browser(), "下一页").ends_with("/next.html"));
    }
    costs.push_back(shown.Served() - before);
  }
  // Counted by the browser, references given back included; the Href() this test reads
  // itself is one of them.
  EXPECT_EQ(costs[1], costs[0]) << "50 links: " << costs[0] << ", 2000 links: " << costs[1];
  EXPECT_EQ(costs[2], costs[0]);
  EXPECT_GT(costs[0], 0) << "the browser counted nothing";
}

}  // namespace
}  // namespace tovanel::pageturn
