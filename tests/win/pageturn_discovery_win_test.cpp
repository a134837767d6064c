// Browser discovery with the real adapters, against the test browser in another process: every
// kind's window layout is found down to its page's browser object, and the layouts that the
// routes must reject are rejected.
#include <gtest/gtest.h>

#include "engine/engine_win.h"
#include "pageturn/browser_discovery.h"
#include "pageturn/desktop_win.h"
#include "testing/testbrowser_process_win.h"

namespace tovanel::pageturn {
namespace {

using testing::TestBrowserOptions;
using testing::TestBrowserProcess;
using testing::TestPagePath;

struct KindCase {
  const char* name;    // of the test
  int kind;            // the position in the default-browser list
  const char* layout;  // the test browser's layout
  const char* exe;     // the name it runs under ("" keeps testbrowser.exe)
  bool found;
};

std::string PrintCase(const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; }

class DiscoveryOfKind : public ::testing::TestWithParam<KindCase> {};

// Two pages: the second tab is the one shown, so finding it proves the route picked the
// current tab and not merely the first view window.
TEST_P(DiscoveryOfKind, FindsTheShownPageOrFailsAsTheRouteSays) {
  const KindCase& c = GetParam();
  TestBrowserProcess browser(TestBrowserOptions{
      .layout = c.layout,
      .pages = {TestPagePath("english/page1.html"), TestPagePath("english/page2.html")},
      .exe_name = c.exe});
  ASSERT_TRUE(browser.ready());
  WinDesktop desktop;
  engine::WinEngine engine;
  auto turn = engine.LimitTurn(std::chrono::seconds(10));
  std::unique_ptr<engine::Browser> found = DiscoverBrowser(desktop, engine, c.kind, 8);
  if (!c.found) {
    EXPECT_EQ(found, nullptr);
    return;
  }
  ASSERT_NE(found, nullptr);
  std::optional<std::string> address = found->LocationUrl();
  ASSERT_TRUE(address);
  // Layouts without tabs open a window per page; the last one opened is on top.
  EXPECT_TRUE(address->ends_with("english/page2.html")) << *address;
}

const KindCase kKindCases[] = {
    {"InternetExplorer7Tabs", 0, "0", "", true},
    {"InternetExplorer8FrameTab", 0, "0-frametab", "", true},
    {"MaxthonFirstGeneration", 1, "1", "maxthon.exe", true},
    {"MaxthonSecondGeneration", 1, "1-gen2", "Maxthon.exe", true},
    {"MaxthonSecondGenerationViewInTopLevelWindow", 1, "1-gen2-toplevel", "maxthon.exe", true},
    {"TheWorld", 2, "2", "", true},
    {"GreenBrowser", 3, "3", "greenbrowser.exe", true},
    {"TencentTraveler", 4, "4", "ttraveler.exe", true},
    {"MiniIe", 5, "5", "", true},
    {"GoSurf", 6, "6", "", true},
    {"Thooe", 7, "7", "", true},
    {"Secure360", 8, "8", "", true},
    {"Secure360Sandboxed", 8, "8-sandbox", "", true},
    {"Candy", 9, "9", "", true},
    {"Winning28", 10, "10", "", true},
    {"HighSpeed", 11, "11", "", true},
    {"Mars", 12, "12", "", true},
    {"Zhongyi", 13, "13", "", true},
    // What the routes reject.
    {"TheWorldWithoutVisibleBrowserChild", 2, "2-hidden", "", false},
    {"Secure360WithoutVisibleBrowserChild", 8, "8-hidden", "", false},
    {"MaxthonPassesOverAForeignIEFrame", 1, "0", "", false},
    {"MaxthonFirstGenerationUnderAnotherName", 1, "1", "", false},
    {"GreenBrowserUnderAnotherName", 3, "3", "", false},
    {"TencentTravelerUnderAnotherName", 4, "4", "traveler.exe", false},
    {"MiniIeWithTheCurrentTabAtLeftEdgeZero", 5, "5-left0", "", false},
    {"MarsWithTwoPanelsOnly", 12, "12-two", "", false},
    {"NoKindSelected", -1, "0", "", false},
};

INSTANTIATE_TEST_SUITE_P(AcrossProcesses, DiscoveryOfKind, ::testing::ValuesIn(kKindCases),
                         PrintCase);

// Maxthon's first generation shares its window class with Internet Explorer: with a foreign
// IEFrame on top, the Maxthon window below it is still the one found.
TEST(DiscoveryAcrossProcesses, MaxthonIsFoundUnderAForeignIEFrame) {
  TestBrowserProcess maxthon(
      TestBrowserOptions{
      .layout = "1", .pages = {TestPagePath("english/page3.html")}, .exe_name = "maxthon.exe"});
  TestBrowserProcess ie(TestBrowserOptions{.layout = "0", .pages = {TestPagePath("english/page1.html")}});
  ASSERT_TRUE(maxthon.ready() && ie.ready());
  ie.Raise();
  WinDesktop desktop;
  engine::WinEngine engine;
  auto from_ie = DiscoverBrowser(desktop, engine, 0, 8);
  ASSERT_NE(from_ie, nullptr);
  EXPECT_TRUE(from_ie->LocationUrl().value_or("").ends_with("english/page1.html"));
  auto from_maxthon = DiscoverBrowser(desktop, engine, 1, 8);
  ASSERT_NE(from_maxthon, nullptr);
  EXPECT_TRUE(from_maxthon->LocationUrl().value_or("").ends_with("english/page3.html"));
}

// Two browsers of one kind: the one higher in the Z-order is used.
TEST(DiscoveryAcrossProcesses, TheUpperOfTwoWindowsIsUsed) {
  TestBrowserProcess lower(TestBrowserOptions{.layout = "2", .pages = {TestPagePath("english/page1.html")}});
  TestBrowserProcess upper(TestBrowserOptions{.layout = "2", .pages = {TestPagePath("english/page3.html")}});
  ASSERT_TRUE(lower.ready() && upper.ready());
  WinDesktop desktop;
  engine::WinEngine engine;
  for (auto [raised, page] : {std::pair{&upper, "page3.html"}, std::pair{&lower, "page1.html"}}) {
    raised->Raise();
    auto found = DiscoverBrowser(desktop, engine, 2, 8);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->LocationUrl().value_or("").ends_with(page));
  }
}

}  // namespace
}  // namespace tovanel::pageturn
