// Discovery of TheWorld, the 360 browser, GreenBrowser, Tencent Traveler, MiniIE and the browsers
// reached by a fixed chain of classes: how each recognises its window and picks the current page.
#include <gtest/gtest.h>

#include "pageturn_fixture.h"

namespace tovanel::pageturn {
namespace {

using Case = RouteCase;

// One parameterised suite; each ROUTE_CASES block below adds a named group of scenes, each paired
// with a kind and the expected address.
class Route : public ::testing::TestWithParam<Case> {};

TEST_P(Route, FindsThePageOfTheCurrentTab) {
  ExpectRoute(GetParam());
}

// --- TheWorld and the 360 browser ---------------------------------------------------------------

// XFrame_Wnd → "MDI" → "MultiTabBrowser" → one "Browser" per page (shown or not).
Window Tabs(BrowserDesktop& s, const std::string& prefix,
            std::initializer_list<std::pair<const char*, bool>> pages,
            const char* tabs_title = "MultiTabBrowser") {
  // Classes carry the prefix and titles do not. TheWorld and unsandboxed 360 use an empty prefix,
  // and the sandboxed 360 scenes use kSandbox.
  Window frame = s.desktop.TopLevel(prefix + "XFrame_Wnd");
  // MDI and MultiTabBrowser are titles on XCtrl_Wnd windows. tabs_title lets a case give the
  // container a different title.
  Window tabs = frame.Child(prefix + "XCtrl_Wnd", "MDI").Child(prefix + "XCtrl_Wnd", tabs_title);
  // Each pair is an address and whether its Browser tab is shown. Tabs are added in list order,
  // which is the order the route meets them.
  for (auto [address, shown] : pages) {
    Window browser = tabs.Child(prefix + "XCtrl_Wnd", "Browser");
    if (!shown) browser.Hidden();
    s.Show(browser.Child(prefix + "Shell Embedding")
               .Child(prefix + "Shell DocObject View")
               .Child(prefix + "Internet Explorer_Server"),
           Page(address));
  }
  // The tab container is returned so a case can add Browser windows of its own.
  return tabs;
}

// The class-name prefix used by the sandboxed 360 windows in these scenes.
const std::string kSandbox = "Sandbox:360SEBox:";
constexpr auto kTheWorld = BrowserKind::kTheWorld;
constexpr auto k360 = BrowserKind::k360Secure;

ROUTE_CASES(
    Route, XFrame,
    Case{"TheWorld: the shown Browser tab", kTheWorld,
         [](BrowserDesktop& s) {
           // The hidden tab comes first and is skipped. Of the two shown tabs, the first wins.
           Tabs(s, "", {{"http://hidden/", false}, {"http://shown/", true}, {"http://b/", true}});
         },
         "http://shown/"},
    Case{"TheWorld: no shown Browser fails", kTheWorld,
         [](BrowserDesktop& s) {
           Tabs(s, "", {{"http://hidden/", false}});
         },
         "(none)"},
    Case{"TheWorld: the upper frame only", kTheWorld,
         [](BrowserDesktop& s) {
           // The upper frame has only a hidden tab. The route fails rather than going on to the
           // lower frame's shown tab.
           Tabs(s, "", {{"http://upper/", false}});
           Tabs(s, "", {{"http://lower/", true}});
         },
         "(none)"},
    Case{"TheWorld: the titles decide", kTheWorld,
         [](BrowserDesktop& s) {
           // The classes are right but the container's title is not, so the class alone does not
           // qualify.
           Tabs(s, "", {{"http://a/", true}}, "TabBrowser");
         },
         "(none)"},
    Case{"TheWorld: a Browser titled window of another class is passed over", kTheWorld,
         [](BrowserDesktop& s) {
           Window tabs = Tabs(s, "", {});
           // A shown window titled Browser but of class Other comes first and is skipped in favour
           // of the XCtrl_Wnd one.
           s.Show(tabs.Child("Other", "Browser").AddViewTail(), Page("http://other/"));
           s.Show(tabs.Child("XCtrl_Wnd", "Browser").AddViewTail(), Page("http://browser/"));
         },
         "http://browser/"},
    Case{"TheWorld: without Shell Embedding the view is taken below MultiTabBrowser", kTheWorld,
         [](BrowserDesktop& s) {
           Window tabs = Tabs(s, "", {});
           // This Browser tab has a view but no Shell Embedding, so the route takes the view
           // placed directly below MultiTabBrowser instead.
           tabs.Child("XCtrl_Wnd", "Browser").AddDocObjectView();
           s.Show(tabs.AddDocObjectView(), Page("http://from-tabs/"));
         },
         "http://from-tabs/"},
    Case{"TheWorld: a sandboxed 360 window is not TheWorld", kTheWorld,
         [](BrowserDesktop& s) {
           // The prefixed classes do not match TheWorld's plain classes, so nothing is found.
           Tabs(s, kSandbox, {{"http://sandboxed/", true}});
         },
         "(none)"},
    Case{"360: unsandboxed, laid out as TheWorld", k360,
         [](BrowserDesktop& s) {
           Tabs(s, "", {{"http://a/", false}, {"http://b/", true}});
         },
         "http://b/"},
    Case{"360: sandboxed wins over an unsandboxed window above it", k360,
         [](BrowserDesktop& s) {
           // The sandboxed frame is opened below the unsandboxed one, yet the 360 route tries the
           // sandboxed layout first.
           Tabs(s, "", {{"http://unsandboxed/", true}});
           Tabs(s, kSandbox, {{"http://sandboxed/", true}});
         },
         "http://sandboxed/"},
    Case{"360: sandboxed with no shown tab fails, the unsandboxed one is not tried", k360,
         [](BrowserDesktop& s) {
           // Once a sandboxed frame is found, its failure is final and the unsandboxed layout is
           // not tried as a fallback.
           Tabs(s, "", {{"http://unsandboxed/", true}});
           Tabs(s, kSandbox, {{"http://sandboxed/", false}});
         },
         "(none)"},
    Case{"360: the sandboxed route looks for prefixed classes below the frame", k360,
         [](BrowserDesktop& s) {
           // Only the frame is prefixed. The windows below it carry plain classes, so the
           // sandboxed route finds no tabs.
           Window frame = s.desktop.TopLevel(kSandbox + "XFrame_Wnd");
           Window tabs = frame.Child("XCtrl_Wnd", "MDI").Child("XCtrl_Wnd", "MultiTabBrowser");
           s.Show(tabs.Child("XCtrl_Wnd", "Browser").AddViewTail(), Page("http://plain/"));
         },
         "(none)"},
    Case{"360: the sandboxed view tail is prefixed too", k360,
         [](BrowserDesktop& s) {
           // The Browser tab is prefixed but the tail added below it is not, and the sandboxed
           // route does not accept it.
           Window tabs = Tabs(s, kSandbox, {});
           s.Show(tabs.Child(kSandbox + "XCtrl_Wnd", "Browser").AddViewTail(),
                  Page("http://plain-tail/"));
         },
         "(none)"});

// --- GreenBrowser, Tencent Traveler ------------------------------------------------------------

constexpr auto kGreen = BrowserKind::kGreenBrowser;
constexpr auto kTt = BrowserKind::kTencentTraveler;

Window Green(BrowserDesktop& s, const char* exe, const char* address, bool with_mdi = true) {
  // The frame's owner is started from exe, whose name is compared against the browser's
  // executable.
  Window frame = s.desktop.TopLevel("GreenBrowserFrame");
  frame.OwnedBy(s.desktop.StartProcess(exe));
  // Without an MDIClient the page sits under some other child. The route passes such a frame over.
  if (!with_mdi) {
    s.Show(frame.Child("Other").Child("Afx:400000:8").AddViewTail(), Page(address));
    return frame;
  }
  Window mdi = frame.Child("MDIClient");
  // A hidden page window comes first under MDIClient, so only the shown one after it should give
  // the address.
  s.Show(mdi.Child("Afx:400000:b").Hidden().Child("Afx:400000:8").AddViewTail(),
         Page("http://background/"));
  s.Show(mdi.Child("Afx:400000:b").Child("Afx:400000:8").AddViewTail(), Page(address));
  return frame;
}

Window Traveler(BrowserDesktop& s, const char* title, const char* exe) {
  // Both the title and the owning process decide whether a TXGuiFoundation window is Tencent
  // Traveler.
  Window frame = s.desktop.TopLevel("TXGuiFoundation", title);
  frame.OwnedBy(s.desktop.StartProcess(exe));
  return frame;
}

ROUTE_CASES(
    Route, GreenAndTraveler,
    Case{"GreenBrowser: its window with an MDIClient, the shown page window", kGreen,
         [](BrowserDesktop& s) {
           // The first frame has no MDIClient and the second belongs to other.exe. Only the third
           // qualifies, though it is the lowest.
           Green(s, "C:\\GreenBrowser\\GreenBrowser.exe", "http://tooltip/", false);
           Green(s, "C:\\Other\\other.exe", "http://other/");
           Green(s, "C:\\GreenBrowser\\GreenBrowser.exe", "http://green/");
         },
         "http://green/"},
    Case{"GreenBrowser: the executable name must be exact", kGreen,
         [](BrowserDesktop& s) { Green(s, "greenbrowser2.exe", "http://a/"); }, "(none)"},
    Case{"GreenBrowser: without Shell Embedding the view is taken below MDIClient", kGreen,
         [](BrowserDesktop& s) {
           Window frame = s.desktop.TopLevel("GreenBrowserFrame");
           // A lower-case name is accepted, unlike the longer name in the case above.
           frame.OwnedBy(s.desktop.StartProcess("greenbrowser.exe"));
           Window mdi = frame.Child("MDIClient");
           // This page window has no view tail, so the view placed directly below MDIClient is
           // used.
           mdi.Child("Page").Child("Afx:400000:8");
           s.Show(mdi.AddDocObjectView(), Page("http://from-mdi/"));
         },
         "http://from-mdi/"},
    Case{"Traveler: the first child whose first child holds a Shell Embedding", kTt,
         [](BrowserDesktop& s) {
           Window frame = Traveler(s, "下一页 - Tencent Traveler", "C:\\TT\\TTraveler.exe");
           // A child with no children of its own cannot qualify.
           frame.Child("Childless");
           // Only the first grandchild is examined. Toolbar's first grandchild, Buttons, has no
           // Shell Embedding, so the later one below it is never looked at.
           Window wrong_first = frame.Child("Toolbar");
           wrong_first.Child("Buttons");
           s.Show(wrong_first.Child("Later").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://second-grandchild/"));
           // This tab page is hidden yet still taken, because the route does not check visibility.
           Window page = frame.Child("TabPage").Hidden();
           s.Show(page.Child("Host").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://hidden-but-first/"));
           s.Show(frame.Child("TabPage").Child("Host").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://later/"));
         },
         "http://hidden-but-first/"},
    Case{"Traveler: windows with other titles or programs are passed over", kTt,
         [](BrowserDesktop& s) {
           // The title is empty and does not qualify.
           Window untitled = Traveler(s, "", "ttraveler.exe");
           s.Show(untitled.Child("P").Child("H").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://untitled/"));
           // The title differs only in case and is passed over.
           Window lower_case = Traveler(s, "tencent traveler", "ttraveler.exe");
           s.Show(lower_case.Child("P").Child("H").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://lower-case/"));
           // The title is right, but the executable name differs.
           Window other = Traveler(s, "Tencent Traveler", "ttraveler2.exe");
           s.Show(other.Child("P").Child("H").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://other/"));
           // Over 300 characters come before the expected text and the title still qualifies. The
           // executable in capitals is accepted as well.
           Window tt = Traveler(s, std::string(300, 'x').append("Tencent Traveler").c_str(),
                                "TTRAVELER.EXE");
           s.Show(tt.Child("P").Child("H").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://tt/"));
         },
         "http://tt/"},
    Case{"Traveler: a Shell Embedding without a page fails", kTt,
         [](BrowserDesktop& s) {
           Window frame = Traveler(s, "Tencent Traveler", "ttraveler.exe");
           // The first qualifying child holds a Shell Embedding with no view, so the route fails
           // without trying the second one.
           frame.Child("P").Child("H").Child("Shell Embedding");
           s.Show(frame.Child("P").Child("H").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://later/"));
         },
         "(none)"},
    Case{"Traveler: no child qualifies", kTt,
         [](BrowserDesktop& s) {
           // The first child's first child holds no Shell Embedding, so no child qualifies.
           Traveler(s, "Tencent Traveler", "ttraveler.exe").Child("P").Child("H");
         },
         "(none)"});

// --- MiniIE --------------------------------------------------------------------------------------

// ThunderRT6FormDC with one "Shell Embedding" per left edge, each showing page "http://<i>/".
void MiniIe(BrowserDesktop& s, std::initializer_list<int> left_edges) {
  Window frame = s.desktop.TopLevel("ThunderRT6FormDC");
  int i = 0;
  for (int left : left_edges) {
    // A VB.PictureBox precedes each embedding, so the embeddings are never adjacent children.
    frame.Child("VB.PictureBox");
    // NormalLeft sets the embedding's left edge, which is what decides whether the route uses it.
    Window embedding = frame.Child("Shell Embedding").NormalLeft(left);
    // Addresses are numbered from 1 in list order, so the expected address names the embedding's
    // place in the list.
    s.Show(embedding.AddDocObjectView(), Page("http://" + std::to_string(++i) + "/"));
  }
}

constexpr auto kMini = BrowserKind::kMiniIe;

ROUTE_CASES(Route, MiniIe,
            Case{"the first Shell Embedding is never used", kMini,
                 [](BrowserDesktop& s) {
                   // Both embeddings have the same left edge, yet the second is taken because the
                   // first is always skipped.
                   MiniIe(s, {5, 5});
                 },
                 "http://2/"},
            Case{"fewer than two fails", kMini, [](BrowserDesktop& s) { MiniIe(s, {5}); },
                 "(none)"},
            Case{"negative left edges are passed over", kMini,
                 [](BrowserDesktop& s) {
                   MiniIe(s, {5, -3000, -1, 7, 9});
                 },
                 "http://4/"},
            Case{"a left edge of 0 ends the search with failure", kMini,
                 [](BrowserDesktop& s) {
                   // The 0 comes before the usable edge 7, which is never reached.
                   MiniIe(s, {5, -3000, 0, 7});
                 },
                 "(none)"},
            Case{"all moved out to the left fails", kMini,
                 [](BrowserDesktop& s) {
                   // After the skipped first embedding only negative edges remain, so nothing is
                   // found.
                   MiniIe(s, {5, -1, -2});
                 },
                 "(none)"},
            Case{"the upper MiniIE window only", kMini,
                 [](BrowserDesktop& s) {
                   // The upper window has only a negative second edge and fails. The lower window,
                   // though usable, is not tried.
                   MiniIe(s, {5, -1});
                   MiniIe(s, {5, 5});
                 },
                 "(none)"});

// --- GOSURF, ThooE, the high-speed browser -----------------------------------------------------

constexpr auto kGoSurf = BrowserKind::kGoSurf;
constexpr auto kThooe = BrowserKind::kThooe;
constexpr auto kFast = BrowserKind::kHighSpeed;

ROUTE_CASES(
    Route, Chains,
    Case{"GOSURF", kGoSurf,
         [](BrowserDesktop& s) {
           // Chain nests each class as the child of the one before it, so the tail goes below the
           // last step.
           Window site = s.desktop.TopLevel("TfrmGOSURF.UnicodeClass")
                             .Chain({"TmxPanel.UnicodeClass", "TgxBrowserSite"});
           s.Show(site.AddViewTail(), Page("http://gosurf/"));
         },
         "http://gosurf/"},
    Case{"GOSURF requires the Shell Embedding", kGoSurf,
         [](BrowserDesktop& s) {
           Window site = s.desktop.TopLevel("TfrmGOSURF.UnicodeClass")
                             .Chain({"TmxPanel.UnicodeClass", "TgxBrowserSite"});
           // A view without a Shell Embedding is not accepted on this route, unlike the fallbacks
           // on other routes.
           s.Show(site.AddDocObjectView(), Page("http://gosurf/"));
         },
         "(none)"},
    Case{"a missing step never continues among the top-level windows", kGoSurf,
         [](BrowserDesktop& s) {
           // TmxPanel lacks the class suffix the chain needs, so the chain breaks there. A
           // top-level TgxBrowserSite is not taken as the next step.
           s.desktop.TopLevel("TfrmGOSURF.UnicodeClass").Child("TmxPanel");
           s.Show(s.desktop.TopLevel("TgxBrowserSite").AddViewTail(), Page("http://stray/"));
         },
         "(none)"},
    Case{
        "ThooE", kThooe,
        [](BrowserDesktop& s) {
          // The fixed chain for ThooE, with the view tail below the last step.
          Window panel = s.desktop.TopLevel("TThooeMain").Chain({"MDIClient", "TfTEWeb", "TPanel"});
          s.Show(panel.AddViewTail(), Page("http://thooe/"));
        },
        "http://thooe/"},
    Case{"ThooE takes the first of each class, shown or not", kThooe,
         [](BrowserDesktop& s) {
           Window mdi = s.desktop.TopLevel("TThooeMain").Child("MDIClient");
           // The first TfTEWeb is hidden but still taken, since each step takes the first child of
           // its class.
           s.Show(mdi.Child("TfTEWeb").Hidden().Child("TPanel").AddViewTail(),
                  Page("http://first/"));
           s.Show(mdi.Child("TfTEWeb").Child("TPanel").AddViewTail(), Page("http://second/"));
         },
         "http://first/"},
    Case{"high-speed: the first MDI child even when hidden", kFast,
         [](BrowserDesktop& s) {
           // The first MDI child is hidden and still chosen over the shown one after it.
           Window mdi = s.desktop.TopLevel("hxGSClass").Child("MDIClient");
           s.Show(mdi.Child("Afx:400000:b").Hidden().Child("Afx:400000:8").AddViewTail(),
                  Page("http://hidden-first/"));
           s.Show(mdi.Child("Afx:400000:b").Child("Afx:400000:8").AddViewTail(),
                  Page("http://shown-second/"));
         },
         "http://hidden-first/"},
    Case{"high-speed requires the Shell Embedding", kFast,
         [](BrowserDesktop& s) {
           Window mdi = s.desktop.TopLevel("hxGSClass").Child("MDIClient");
           // The only page window has no view tail, and the view below MDIClient is not taken on
           // this route.
           mdi.Child("Afx:400000:b").Child("Afx:400000:8");
           s.Show(mdi.AddDocObjectView(), Page("http://from-mdi/"));
         },
         "(none)"});

}  // namespace
}  // namespace tovanel::pageturn
