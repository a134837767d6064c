// Internet Explorer discovery: the tab windows from version 7 on, the shell windows list below.
#include <gtest/gtest.h>

#include <functional>

#include "pageturn_fixture.h"

namespace tovanel::pageturn {
namespace {

struct Case {
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.scenario; }
  const char* scenario;
  std::function<void(BrowserDesktop&)> build;
  // Discovered() returns "(none)" when discovery finds nothing, so the same text is used here to
  // expect a failure.
  const char* expected;  // address of the page found, or "(none)"
};

// An IEFrame with one tab per page; a null page is a tab without a served view.
Window TabbedIe(BrowserDesktop& s, std::initializer_list<std::pair<const char*, bool>> tabs) {
  // Each TabbedIe call adds a new top-level window. Windows created earlier stand above later
  // ones, as the two-window cases expect.
  Window frame = s.desktop.TopLevel("IEFrame");
  for (auto [address, shown] : tabs) {
    Window tab = frame.Child("TabWindowClass");
    // The pair's bool says whether the tab is shown; a false value hides the tab window before its
    // view is added.
    if (!shown) tab.Hidden();
    // Show ties the tab's view window to its page, so the engine can serve a browser for it.
    s.Show(tab.AddDocObjectView(), Page(address));
  }
  return frame;
}

class IeTabRoute : public ::testing::TestWithParam<Case> {};

// Version 8 takes the tab route, which must never open the shell windows list.
TEST_P(IeTabRoute, FindsThePageOfTheShownTab) {
  BrowserDesktop scene;
  GetParam().build(scene);
  EXPECT_EQ(Discovered(scene, BrowserKind::kInternetExplorer, 8), GetParam().expected);
  EXPECT_EQ(scene.engine.shell_window_lists_opened, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IeTabRoute,
    ::testing::Values(
        Case{"two windows: the upper one is used",
             [](BrowserDesktop& s) {
               // The first window created stands on top, so its page is found.
               TabbedIe(s, {{"http://upper/", true}});
               TabbedIe(s, {{"http://lower/", true}});
             },
             "http://upper/"},
        Case{"the lower window is never looked at, even when the upper has no page",
             [](BrowserDesktop& s) {
               // The upper window has a tab but no view. Discovery fails rather than moving on to
               // the lower window.
               s.desktop.TopLevel("IEFrame").Child("TabWindowClass");
               TabbedIe(s, {{"http://lower/", true}});
             },
             "(none)"},
        Case{"hidden tabs are passed over",
             [](BrowserDesktop& s) {
               // Of several shown tabs, the first one in child order wins.
               TabbedIe(s, {{"http://hidden/", false}, {"http://shown/", true},
                            {"http://also-shown/", true}});
             },
             "http://shown/"},
        Case{"no tab shown: fails",
             [](BrowserDesktop& s) { TabbedIe(s, {{"http://a/", false}, {"http://b/", false}}); },
             "(none)"},
        Case{"a hidden frame on top shows no tab: fails",
             [](BrowserDesktop& s) {
               // Hiding the upper frame makes discovery fail instead of falling through to the
               // lower window.
               TabbedIe(s, {{"http://hidden-window/", true}}).Hidden();
               TabbedIe(s, {{"http://lower/", true}});
             },
             "(none)"},
        Case{"Frame Tab layout: the tab inside the shown Frame Tab",
             [](BrowserDesktop& s) {
               // The first Frame Tab is hidden and passed over. Within the shown Frame Tab, its
               // first tab is taken.
               Window frame = s.desktop.TopLevel("IEFrame");
               s.Show(frame.Child("Frame Tab").Hidden().Child("TabWindowClass").AddDocObjectView(),
                      Page("http://background/"));
               Window shown = frame.Child("Frame Tab");
               s.Show(shown.Child("TabWindowClass").AddDocObjectView(), Page("http://first/"));
               s.Show(shown.Child("TabWindowClass").AddDocObjectView(), Page("http://second/"));
             },
             "http://first/"},
        Case{"Frame Tab layout: its tab is taken whether shown or not",
             [](BrowserDesktop& s) {
               Window frame = s.desktop.TopLevel("IEFrame");
               // Only the Frame Tab needs to be shown; the tab inside it counts even when it is
               // hidden.
               s.Show(frame.Child("Frame Tab").Child("TabWindowClass").Hidden().AddDocObjectView(),
                      Page("http://inside/"));
             },
             "http://inside/"},
        Case{"Frame Tab layout: no Frame Tab shown fails",
             [](BrowserDesktop& s) {
               Window frame = s.desktop.TopLevel("IEFrame");
               s.Show(frame.Child("Frame Tab").Hidden().Child("TabWindowClass").AddDocObjectView(),
                      Page("http://inside/"));
             },
             "(none)"},
        Case{"direct tabs are preferred to Frame Tab",
             [](BrowserDesktop& s) {
               // The direct tab is added after the Frame Tab, yet it still wins.
               Window frame = s.desktop.TopLevel("IEFrame");
               s.Show(frame.Child("Frame Tab").Child("TabWindowClass").AddDocObjectView(),
                      Page("http://in-frame-tab/"));
               s.Show(frame.Child("TabWindowClass").AddDocObjectView(), Page("http://direct/"));
             },
             "http://direct/"},
        Case{"direct tabs all hidden: Frame Tab is not tried",
             [](BrowserDesktop& s) {
               // A direct tab exists but is hidden, and discovery fails without looking inside the
               // Frame Tab.
               Window frame = s.desktop.TopLevel("IEFrame");
               s.Show(frame.Child("Frame Tab").Child("TabWindowClass").AddDocObjectView(),
                      Page("http://in-frame-tab/"));
               s.Show(frame.Child("TabWindowClass").Hidden().AddDocObjectView(),
                      Page("http://direct/"));
             },
             "(none)"},
        Case{"neither tabs nor Frame Tab: fails",
             [](BrowserDesktop& s) {
               // A view under a child of any other class is not found.
               s.Show(s.desktop.TopLevel("IEFrame").Child("Other").AddDocObjectView(),
                      Page("http://a/"));
             },
             "(none)"},
        Case{"no Shell Embedding step below the tab",
             [](BrowserDesktop& s) {
               Window frame = s.desktop.TopLevel("IEFrame");
               // AddViewTail builds the view chain without the Shell Embedding step, and the route
               // then ends with nothing.
               s.Show(frame.Child("TabWindowClass").AddViewTail(), Page("http://embedded/"));
             },
             "(none)"},
        Case{"the engine gives no browser for the view: fails",
             [](BrowserDesktop& s) {
               // The view exists but is never shown, so the engine has no browser to give for it.
               s.desktop.TopLevel("IEFrame").Child("TabWindowClass").AddDocObjectView();
             },
             "(none)"},
        Case{"no IEFrame at all",
             [](BrowserDesktop& s) {
               // The frame's class name must be exactly "IEFrame"; "IEFrame2" is not found.
               s.Show(s.desktop.TopLevel("IEFrame2").Child("TabWindowClass").AddDocObjectView(),
                      Page("http://a/"));
             },
             "(none)"}),
    ScenarioName<::testing::TestParamInfo<Case>>);

// Below version 7: the shell windows list entry whose top window is the topmost IEFrame.
class IeShellWindowsRoute : public ::testing::TestWithParam<Case> {};

TEST_P(IeShellWindowsRoute, MatchesTheTopmostFrameWithAWebPage) {
  BrowserDesktop scene;
  GetParam().build(scene);
  // Version 6 takes the shell windows list route, which must not ask the engine for any view
  // window.
  EXPECT_EQ(Discovered(scene, BrowserKind::kInternetExplorer, 6), GetParam().expected);
  EXPECT_TRUE(scene.engine.views_asked.empty()) << "no view window is asked below version 7";
}

// Two IEFrame windows; the shell windows list holds the given entries, each on the upper or
// lower window.
struct Entry {
  const char* address;
  bool on_upper;
  // An entry without a parent is skipped during matching.
  bool has_parent = true;
  // When false, the entry's top window is never set, so it cannot be read or matched.
  bool window_readable = true;
};
void TwoIeWindows(BrowserDesktop& s, std::initializer_list<Entry> entries) {
  // Upper is created first and so stands on top. Only entries tied to it can match.
  Window upper = s.desktop.TopLevel("IEFrame");
  Window lower = s.desktop.TopLevel("IEFrame");
  for (const Entry& e : entries) {
    if (!e.address) {
      // A null entry stands for a list item the engine cannot provide.
      s.engine.shell_windows.push_back(nullptr);
      continue;
    }
    auto browser = Page(e.address);
    browser->has_parent = e.has_parent;
    if (e.window_readable) browser->top_window = e.on_upper ? upper.handle() : lower.handle();
    s.engine.shell_windows.push_back(browser);
  }
}

// Only the topmost IEFrame's entry counts. A match must start with exactly "http" in lower case,
// which also admits "https", so a local file, a blank page or "HTTP" gives nothing even when the
// lower window holds a web page. Skipped entries do not stop the search, and the first entry that
// matches wins. Failing to count or to open the list fails discovery.
INSTANTIATE_TEST_SUITE_P(
    Cases, IeShellWindowsRoute,
    ::testing::Values(
        Case{"the entry of the upper window, wherever it stands in the list",
             [](BrowserDesktop& s) {
               TwoIeWindows(s, {{"http://lower/", false}, {"http://upper/", true}});
             },
             "http://upper/"},
        Case{"a local file on the upper window: nothing, though the lower shows a web page",
             [](BrowserDesktop& s) {
               TwoIeWindows(s, {{"file:///C:/page.htm", true}, {"http://lower/", false}});
             },
             "(none)"},
        Case{"a blank page on the upper window: nothing",
             [](BrowserDesktop& s) {
               TwoIeWindows(s, {{"about:blank", true}, {"http://lower/", false}});
             },
             "(none)"},
        Case{"secure addresses qualify",
             [](BrowserDesktop& s) { TwoIeWindows(s, {{"https://upper/", true}}); },
             "https://upper/"},
        Case{"the test is the first four characters exactly",
             [](BrowserDesktop& s) { TwoIeWindows(s, {{"HTTP://upper/", true}}); }, "(none)"},
        Case{"an entry without parent is skipped",
             [](BrowserDesktop& s) {
               TwoIeWindows(s, {{"http://orphan/", true, false}, {"http://upper/", true}});
             },
             "http://upper/"},
        Case{"an entry whose window cannot be read is skipped",
             [](BrowserDesktop& s) {
               TwoIeWindows(s, {{"http://unreadable/", true, true, false}, {"http://upper/", true}});
             },
             "http://upper/"},
        Case{"an entry that cannot be had is skipped",
             [](BrowserDesktop& s) { TwoIeWindows(s, {{nullptr, true}, {"http://upper/", true}}); },
             "http://upper/"},
        Case{"of two matching entries the first in the list",
             [](BrowserDesktop& s) {
               TwoIeWindows(s, {{"http://first/", true}, {"http://second/", true}});
             },
             "http://first/"},
        Case{"the list cannot be counted",
             [](BrowserDesktop& s) {
               TwoIeWindows(s, {{"http://upper/", true}});
               s.engine.shell_count_fails = true;
             },
             "(none)"},
        Case{"the list cannot be opened",
             [](BrowserDesktop& s) {
               TwoIeWindows(s, {{"http://upper/", true}});
               s.engine.shell_windows_unavailable = true;
             },
             "(none)"}),
    ScenarioName<::testing::TestParamInfo<Case>>);

// The list is only opened once an IEFrame has been found, so an entry in the list is not enough.
TEST(IeShellWindowsRoute, NoIeFrameMeansTheListIsNotOpened) {
  BrowserDesktop scene;
  scene.engine.shell_windows.push_back(Page("http://a/"));
  EXPECT_EQ(Discovered(scene, BrowserKind::kInternetExplorer, 6), "(none)");
  EXPECT_EQ(scene.engine.shell_window_lists_opened, 0);
}

TEST(IeVersionChoosesTheRoute, SevenAndAboveUseTabsBelowUseTheShellWindowsList) {
  // One window, whose tab and shell windows entry show different pages.
  BrowserDesktop scene;
  // The same window can be reached both ways, through its tab view and through a list entry on its
  // handle, each showing a different page.
  Window frame = scene.desktop.TopLevel("IEFrame");
  scene.Show(frame.Child("TabWindowClass").AddDocObjectView(), Page("http://via-tab/"));
  auto listed = Page("http://via-list/");
  listed->top_window = frame.handle();
  scene.engine.shell_windows.push_back(listed);

  // Versions 5 and 6 reach the page through the list, while 7 and 11 reach it through the tab, so
  // 7 is the first version that uses tabs.
  struct { int version; const char* expected; } cases[] = {
      {5, "http://via-list/"}, {6, "http://via-list/"}, {7, "http://via-tab/"},
      {11, "http://via-tab/"}};
  for (auto c : cases)
    EXPECT_EQ(Discovered(scene, BrowserKind::kInternetExplorer, c.version), c.expected)
        << "version " << c.version;
}

}  // namespace
}  // namespace tovanel::pageturn
