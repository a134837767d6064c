// The class path walk of the browsers described by a chain of window classes.
#include <gtest/gtest.h>

#include <functional>

#include "pageturn/window_steps.h"
#include "pageturn_fixture.h"

namespace tovanel::pageturn {
namespace {

// "##n" sets a segment's min_number. Judging by the table, n must be plain digits, at least 2,
// appear once in a segment and fit an int; "A;B##1;C" shows the rule holds for middle segments as
// well.
TEST(WindowClassPath, ParsesSegmentsAndTheirNumbers) {
  struct {
    const char* path;
    std::vector<std::pair<std::string, std::optional<int>>> segments;  // empty: rejected
  } cases[] = {
      {"TGogoBrowserUI;TEnPanel##3;TPanel",
       {{"TGogoBrowserUI", {}}, {"TEnPanel", 3}, {"TPanel", {}}}},
      {"Tango Browser;AfxWnd80su;Afx:00400000:3##3",
       {{"Tango Browser", {}}, {"AfxWnd80su", {}}, {"Afx:00400000:3", 3}}},
      {"A##2", {{"A", 2}}},
      {"A##12;B", {{"A", 12}, {"B", {}}}},
      {"A##1", {}},
      {"A##0", {}},
      {"A##-4", {}},
      {"A##", {}},
      {"A##x", {}},
      {"A##3x", {}},
      {"A##3##4", {}},
      {"A;B##1;C", {}},
      {"A;B;C##99999999999", {}},
  };
  for (const auto& c : cases) {
    auto parsed = ParseWindowClassPath(c.path);
    // An empty expected list marks a path that must be rejected.
    if (c.segments.empty()) {
      EXPECT_FALSE(parsed) << c.path;
      continue;
    }
    ASSERT_TRUE(parsed) << c.path;
    std::vector<std::pair<std::string, std::optional<int>>> got;
    // Flattened to pairs so the parse compares directly with the table.
    for (const auto& segment : *parsed) got.emplace_back(segment.window_class, segment.min_number);
    EXPECT_EQ(got, c.segments) << c.path;
  }
}

struct Case {
  // Prints only the scenario, so a failing parameter is named by its description.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.scenario; }
  const char* scenario;
  // Which browser's class path Discovered walks for this scene.
  BrowserKind kind;
  std::function<void(BrowserDesktop&)> build;
  // The address of the page found, or "(none)" when the walk finds no page.
  const char* expected;
};

class ClassPathRoute : public ::testing::TestWithParam<Case> {};

TEST_P(ClassPathRoute, WalksTheChainOfClasses) {
  BrowserDesktop scene;
  GetParam().build(scene);
  EXPECT_EQ(Discovered(scene, GetParam().kind), GetParam().expected);
}

// TGogoBrowserUI with one "TEnPanel" per entry (shown or not), each with a page below its
// "TPanel" at "http://<number>/".
void Mars(BrowserDesktop& s, std::initializer_list<bool> panels_shown) {
  // The panel number goes up for hidden panels too, so the page address tells which TEnPanel the
  // walk reached. The cases show that "##3" counts every TEnPanel, hidden ones included, and takes
  // the first shown one from the third onward.
  Window frame = s.desktop.TopLevel("TGogoBrowserUI");
  int number = 0;
  for (bool shown : panels_shown) {
    frame.Child("TEnPanel2");  // another class between them counts for nothing
    Window panel = frame.Child("TEnPanel");
    if (!shown) panel.Hidden();
    s.Show(panel.Child("TPanel").AddViewTail(), Page("http://" + std::to_string(++number) + "/"));
  }
}

constexpr auto kMars = BrowserKind::kMars;
constexpr auto kCandy = BrowserKind::kCandy;
constexpr auto kZhongyi = BrowserKind::kZhongyi;
constexpr auto kWinning = BrowserKind::kWinning28;

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassPathRoute,
    ::testing::Values(
        Case{"TEnPanel 3 with two panels fails", kMars,
             [](BrowserDesktop& s) { Mars(s, {true, true}); }, "(none)"},
        Case{"TEnPanel 3 with four, the third hidden: the fourth", kMars,
             [](BrowserDesktop& s) { Mars(s, {true, true, false, true}); }, "http://4/"},
        Case{"TEnPanel 3 with three shown: the third", kMars,
             [](BrowserDesktop& s) { Mars(s, {true, true, true}); }, "http://3/"},
        Case{"hidden panels take a number too", kMars,
             [](BrowserDesktop& s) { Mars(s, {false, true, true, true}); }, "http://3/"},
        Case{"TEnPanel 3 with the third and later hidden fails", kMars,
             [](BrowserDesktop& s) { Mars(s, {true, true, false, false}); }, "(none)"},
        Case{"a segment without number: the first shown child", kZhongyi,
             [](BrowserDesktop& s) {
               Window frame = s.desktop.TopLevel("TfrmEnjoyIE");
               // The first TPanel is hidden, so the walk passes over it to the second TPanel,
               // which is shown.
               s.Show(frame.Child("TPanel").Hidden().Child("TfrmBrowser").AddViewTail(),
                      Page("http://hidden/"));
               s.Show(frame.Child("TPanel").Child("TfrmBrowser").AddViewTail(),
                      Page("http://shown/"));
             },
             "http://shown/"},
        Case{"the last segment must be shown too", kZhongyi,
             [](BrowserDesktop& s) {
               Window panel = s.desktop.TopLevel("TfrmEnjoyIE").Child("TPanel");
               // Every ancestor is shown, but the browser window at the end of the chain is
               // hidden, which is enough to fail.
               s.Show(panel.Child("TfrmBrowser").Hidden().AddViewTail(), Page("http://a/"));
             },
             "(none)"},
        Case{"the first segment is the topmost window of its class, shown or not", kZhongyi,
             [](BrowserDesktop& s) {
               // The topmost TfrmEnjoyIE is hidden, and the walk does not go on to the lower one
               // that holds the full chain.
               s.desktop.TopLevel("TfrmEnjoyIE").Hidden();
               s.Show(s.desktop.TopLevel("TfrmEnjoyIE").Chain({"TPanel", "TfrmBrowser"})
                          .AddViewTail(),
                      Page("http://lower/"));
             },
             "(none)"},
        Case{"candy browser: the third Afx child from the top", kCandy,
             [](BrowserDesktop& s) {
               Window host = s.desktop.TopLevel("Tango Browser").Child("AfxWnd80su");
               // Three Afx children in order; the expected third page matches the "##3" carried by
               // the candy browser's last segment in the parse table.
               for (const char* address : {"http://1/", "http://2/", "http://3/"})
                 s.Show(host.Child("Afx:00400000:3").AddViewTail(), Page(address));
             },
             "http://3/"},
        Case{"the view tail requires the Shell Embedding", kWinning,
             [](BrowserDesktop& s) {
               Window child = s.desktop.TopLevel("TfmMain").Chain({"MDIClient", "TfmChildwin"});
               // A document view without the view tail; the next case, which adds the tail, is
               // found.
               s.Show(child.AddDocObjectView(), Page("http://a/"));
             },
             "(none)"},
        Case{"Winning28", kWinning,
             [](BrowserDesktop& s) {
               Window child = s.desktop.TopLevel("TfmMain").Chain({"MDIClient", "TfmChildwin"});
               s.Show(child.AddViewTail(), Page("http://winning/"));
             },
             "http://winning/"}),
    ScenarioName<::testing::TestParamInfo<Case>>);

TEST(ClassPathWalk, NumbersAreValidatedOnEverySegment) {
  BrowserDesktop scene;
  Window frame = scene.desktop.TopLevel("A");
  frame.Child("B");
  frame.Child("B");
  // Two B children meet "##2", so the walk returns a nonzero window. "##1" is rejected on any
  // segment, and on the first segment a valid number is parsed but not counted: "A##5" succeeds
  // with only one A.
  EXPECT_NE(WalkWindowClassPath(scene.desktop, "A;B##2"), 0u);
  EXPECT_EQ(WalkWindowClassPath(scene.desktop, "A;B##1"), 0u);
  EXPECT_EQ(WalkWindowClassPath(scene.desktop, "A##1;B"), 0u);  // validated on the first too
  EXPECT_NE(WalkWindowClassPath(scene.desktop, "A##5;B"), 0u);  // but it has no effect there
}

}  // namespace
}  // namespace tovanel::pageturn
