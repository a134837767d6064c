// Discovery of the browsers other than Internet Explorer: how each recognises its top-level
// window and picks the window of the current page.
#include <gtest/gtest.h>

#include <functional>

#include "pageturn_fixture.h"

namespace tovanel::pageturn {
namespace {

struct Case {
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.scenario; }
  const char* scenario;
  BrowserKind kind;
  std::function<void(BrowserDesktop&)> build;
  const char* expected;  // address of the page found, or "(none)"
};

class Route : public ::testing::TestWithParam<Case> {};

TEST_P(Route, FindsThePageOfTheCurrentTab) {
  BrowserDesktop scene;
  GetParam().build(scene);
  EXPECT_EQ(Discovered(scene, GetParam().kind), GetParam().expected);
}

#define ROUTE_CASES(family, ...) \
  INSTANTIATE_TEST_SUITE_P(family, Route, ::testing::Values(__VA_ARGS__), \
                           ScenarioName<::testing::TestParamInfo<Case>>)

// --- Maxthon ------------------------------------------------------------------------------------

// First generation: IEFrame → MDIClient → page windows → "Afx:400000:8" → view tail.
Window Maxthon1(BrowserDesktop& s, const char* exe, const char* address, bool child_shown = true) {
  Window frame = s.desktop.TopLevel("IEFrame");
  frame.OwnedBy(s.desktop.StartProcess(exe));
  Window child = frame.Child("MDIClient").Child("Afx:400000:b");
  if (!child_shown) child.Hidden();
  s.Show(child.Child("Afx:400000:8").AddViewTail(), Page(address));
  return frame;
}

constexpr auto kMaxthon = BrowserKind::kMaxthon;

ROUTE_CASES(
    Maxthon,
    Case{"an IEFrame of another program is passed over", kMaxthon,
         [](BrowserDesktop& s) {
           Maxthon1(s, "C:\\Program Files\\Internet Explorer\\iexplore.exe", "http://ie/");
           Maxthon1(s, "C:\\Program Files\\Maxthon\\Maxthon.exe", "http://maxthon/");
         },
         "http://maxthon/"},
    Case{"an IEFrame whose process is not listed is passed over", kMaxthon,
         [](BrowserDesktop& s) {
           Window frame = s.desktop.TopLevel("IEFrame");
           s.Show(frame.Child("MDIClient").Child("X").Child("Afx:400000:8").AddViewTail(),
                  Page("http://unlisted/"));
           Maxthon1(s, "C:\\MAXTHON\\MAXTHON.EXE", "http://maxthon/");
         },
         "http://maxthon/"},
    Case{"of two Maxthon frames the upper", kMaxthon,
         [](BrowserDesktop& s) {
           Maxthon1(s, "maxthon.exe", "http://upper/");
           Maxthon1(s, "maxthon.exe", "http://lower/");
         },
         "http://upper/"},
    Case{"the upper Maxthon frame without a shown page fails", kMaxthon,
         [](BrowserDesktop& s) {
           Maxthon1(s, "maxthon.exe", "http://upper/", false);
           Maxthon1(s, "maxthon.exe", "http://lower/");
         },
         "(none)"},
    Case{"hidden page windows are passed over", kMaxthon,
         [](BrowserDesktop& s) {
           Window frame = s.desktop.TopLevel("IEFrame");
           frame.OwnedBy(s.desktop.StartProcess("maxthon.exe"));
           Window mdi = frame.Child("MDIClient");
           s.Show(mdi.Child("Page").Hidden().Child("Afx:400000:8").AddViewTail(),
                  Page("http://hidden/"));
           s.Show(mdi.Child("Page").Child("Afx:400000:8").AddViewTail(), Page("http://shown/"));
         },
         "http://shown/"},
    Case{"the first generation is preferred to the second", kMaxthon,
         [](BrowserDesktop& s) {
           Window frame2 = s.desktop.TopLevel("Maxthon2_Frame");
           frame2.OwnedBy(s.desktop.StartProcess("Maxthon2.exe"));
           s.Show(frame2.Child("Host").Child("Maxthon2_View").AddViewTail(), Page("http://m2/"));
           Maxthon1(s, "maxthon.exe", "http://m1/");
         },
         "http://m1/"},
    Case{"without Shell Embedding the view is taken below MDIClient", kMaxthon,
         [](BrowserDesktop& s) {
           Window frame = s.desktop.TopLevel("IEFrame");
           frame.OwnedBy(s.desktop.StartProcess("maxthon.exe"));
           Window mdi = frame.Child("MDIClient");
           mdi.Child("Page").Child("Afx:400000:8");
           s.Show(mdi.AddDocObjectView(), Page("http://from-mdi/"));
         },
         "http://from-mdi/"},
    Case{"second generation: the first child that holds a Maxthon2_View, its shown view",
         kMaxthon,
         [](BrowserDesktop& s) {
           Window frame = s.desktop.TopLevel("Maxthon2_Frame");
           frame.OwnedBy(s.desktop.StartProcess("D:\\Maxthon2\\Maxthon.exe"));
           frame.Child("ToolBar");
           Window host = frame.Child("Host");
           s.Show(host.Child("Maxthon2_View").Hidden().AddViewTail(), Page("http://hidden/"));
           s.Show(host.Child("Maxthon2_View").AddViewTail(), Page("http://shown/"));
           s.Show(frame.Child("Host2").Child("Maxthon2_View").AddViewTail(),
                  Page("http://second-host/"));
         },
         "http://shown/"},
    Case{"second generation: a Maxthon2_Frame of another program is passed over", kMaxthon,
         [](BrowserDesktop& s) {
           Window other = s.desktop.TopLevel("Maxthon2_Frame");
           other.OwnedBy(s.desktop.StartProcess("copycat.exe"));
           s.Show(other.Child("Host").Child("Maxthon2_View").AddViewTail(), Page("http://other/"));
           Window frame = s.desktop.TopLevel("Maxthon2_Frame");
           frame.OwnedBy(s.desktop.StartProcess("maxthon.exe"));
           s.Show(frame.Child("Host").Child("Maxthon2_View").AddViewTail(), Page("http://m2/"));
         },
         "http://m2/"},
    Case{"second generation: the view window in a shown window of the same process", kMaxthon,
         [](BrowserDesktop& s) {
           std::uint32_t maxthon = s.desktop.StartProcess("maxthon.exe");
           std::uint32_t other = s.desktop.StartProcess("other.exe");
           Window hidden = s.desktop.TopLevel("Maxthon2_ViewHost").Hidden();
           hidden.OwnedBy(maxthon);
           s.Show(hidden.Child("Maxthon2_View").AddViewTail(), Page("http://hidden-host/"));
           Window foreign = s.desktop.TopLevel("Maxthon2_ViewHost");
           foreign.OwnedBy(other);
           s.Show(foreign.Child("Maxthon2_View").AddViewTail(), Page("http://foreign/"));
           s.desktop.TopLevel("Maxthon2_Frame").OwnedBy(maxthon);
           Window host = s.desktop.TopLevel("Maxthon2_ViewHost");
           host.OwnedBy(maxthon);
           s.Show(host.Child("Maxthon2_View").AddViewTail(), Page("http://own-host/"));
         },
         "http://own-host/"},
    Case{"second generation: failing all else, the frame's own view", kMaxthon,
         [](BrowserDesktop& s) {
           Window frame = s.desktop.TopLevel("Maxthon2_Frame");
           frame.OwnedBy(s.desktop.StartProcess("maxthon.exe"));
           s.Show(frame.Child("Maxthon2_View").AddViewTail(), Page("http://frame-view/"));
         },
         "http://frame-view/"},
    Case{"second generation: without Shell Embedding the view is taken below the host",
         kMaxthon,
         [](BrowserDesktop& s) {
           Window frame = s.desktop.TopLevel("Maxthon2_Frame");
           frame.OwnedBy(s.desktop.StartProcess("maxthon.exe"));
           Window host = frame.Child("Host");
           host.Child("Maxthon2_View");
           s.Show(host.AddDocObjectView(), Page("http://from-host/"));
         },
         "http://from-host/"},
    Case{"second generation: no shown view fails", kMaxthon,
         [](BrowserDesktop& s) {
           Window frame = s.desktop.TopLevel("Maxthon2_Frame");
           frame.OwnedBy(s.desktop.StartProcess("maxthon.exe"));
           s.Show(frame.Child("Host").Child("Maxthon2_View").Hidden().AddViewTail(),
                  Page("http://hidden/"));
         },
         "(none)"});

// --- TheWorld and the 360 browser ---------------------------------------------------------------

// XFrame_Wnd → "MDI" → "MultiTabBrowser" → one "Browser" per page (shown or not).
Window Tabs(BrowserDesktop& s, const std::string& prefix,
            std::initializer_list<std::pair<const char*, bool>> pages,
            const char* tabs_title = "MultiTabBrowser") {
  Window frame = s.desktop.TopLevel(prefix + "XFrame_Wnd");
  Window tabs = frame.Child(prefix + "XCtrl_Wnd", "MDI").Child(prefix + "XCtrl_Wnd", tabs_title);
  for (auto [address, shown] : pages) {
    Window browser = tabs.Child(prefix + "XCtrl_Wnd", "Browser");
    if (!shown) browser.Hidden();
    s.Show(browser.Child(prefix + "Shell Embedding")
               .Child(prefix + "Shell DocObject View")
               .Child(prefix + "Internet Explorer_Server"),
           Page(address));
  }
  return tabs;
}

const std::string kSandbox = "Sandbox:360SEBox:";
constexpr auto kTheWorld = BrowserKind::kTheWorld;
constexpr auto k360 = BrowserKind::k360Secure;

ROUTE_CASES(
    XFrame,
    Case{"TheWorld: the shown Browser tab", kTheWorld,
         [](BrowserDesktop& s) {
           Tabs(s, "", {{"http://hidden/", false}, {"http://shown/", true}, {"http://b/", true}});
         },
         "http://shown/"},
    Case{"TheWorld: no shown Browser fails", kTheWorld,
         [](BrowserDesktop& s) { Tabs(s, "", {{"http://hidden/", false}}); }, "(none)"},
    Case{"TheWorld: the upper frame only", kTheWorld,
         [](BrowserDesktop& s) {
           Tabs(s, "", {{"http://upper/", false}});
           Tabs(s, "", {{"http://lower/", true}});
         },
         "(none)"},
    Case{"TheWorld: the titles decide", kTheWorld,
         [](BrowserDesktop& s) { Tabs(s, "", {{"http://a/", true}}, "TabBrowser"); }, "(none)"},
    Case{"TheWorld: a Browser titled window of another class is passed over", kTheWorld,
         [](BrowserDesktop& s) {
           Window tabs = Tabs(s, "", {});
           s.Show(tabs.Child("Other", "Browser").AddViewTail(), Page("http://other/"));
           s.Show(tabs.Child("XCtrl_Wnd", "Browser").AddViewTail(), Page("http://browser/"));
         },
         "http://browser/"},
    Case{"TheWorld: without Shell Embedding the view is taken below MultiTabBrowser", kTheWorld,
         [](BrowserDesktop& s) {
           Window tabs = Tabs(s, "", {});
           tabs.Child("XCtrl_Wnd", "Browser").AddDocObjectView();
           s.Show(tabs.AddDocObjectView(), Page("http://from-tabs/"));
         },
         "http://from-tabs/"},
    Case{"TheWorld: a sandboxed 360 window is not TheWorld", kTheWorld,
         [](BrowserDesktop& s) { Tabs(s, kSandbox, {{"http://sandboxed/", true}}); }, "(none)"},
    Case{"360: unsandboxed, laid out as TheWorld", k360,
         [](BrowserDesktop& s) { Tabs(s, "", {{"http://a/", false}, {"http://b/", true}}); },
         "http://b/"},
    Case{"360: sandboxed wins over an unsandboxed window above it", k360,
         [](BrowserDesktop& s) {
           Tabs(s, "", {{"http://unsandboxed/", true}});
           Tabs(s, kSandbox, {{"http://sandboxed/", true}});
         },
         "http://sandboxed/"},
    Case{"360: sandboxed with no shown tab fails, the unsandboxed one is not tried", k360,
         [](BrowserDesktop& s) {
           Tabs(s, "", {{"http://unsandboxed/", true}});
           Tabs(s, kSandbox, {{"http://sandboxed/", false}});
         },
         "(none)"},
    Case{"360: the sandboxed route looks for prefixed classes below the frame", k360,
         [](BrowserDesktop& s) {
           Window frame = s.desktop.TopLevel(kSandbox + "XFrame_Wnd");
           Window tabs = frame.Child("XCtrl_Wnd", "MDI").Child("XCtrl_Wnd", "MultiTabBrowser");
           s.Show(tabs.Child("XCtrl_Wnd", "Browser").AddViewTail(), Page("http://plain/"));
         },
         "(none)"},
    Case{"360: the sandboxed view tail is prefixed too", k360,
         [](BrowserDesktop& s) {
           Window tabs = Tabs(s, kSandbox, {});
           s.Show(tabs.Child(kSandbox + "XCtrl_Wnd", "Browser").AddViewTail(),
                  Page("http://plain-tail/"));
         },
         "(none)"});

// --- GreenBrowser, Tencent Traveler ------------------------------------------------------------

constexpr auto kGreen = BrowserKind::kGreenBrowser;
constexpr auto kTt = BrowserKind::kTencentTraveler;

Window Green(BrowserDesktop& s, const char* exe, const char* address, bool with_mdi = true) {
  Window frame = s.desktop.TopLevel("GreenBrowserFrame");
  frame.OwnedBy(s.desktop.StartProcess(exe));
  if (!with_mdi) {
    s.Show(frame.Child("Other").Child("Afx:400000:8").AddViewTail(), Page(address));
    return frame;
  }
  Window mdi = frame.Child("MDIClient");
  s.Show(mdi.Child("Afx:400000:b").Hidden().Child("Afx:400000:8").AddViewTail(),
         Page("http://background/"));
  s.Show(mdi.Child("Afx:400000:b").Child("Afx:400000:8").AddViewTail(), Page(address));
  return frame;
}

Window Traveler(BrowserDesktop& s, const char* title, const char* exe) {
  Window frame = s.desktop.TopLevel("TXGuiFoundation", title);
  frame.OwnedBy(s.desktop.StartProcess(exe));
  return frame;
}

ROUTE_CASES(
    GreenAndTraveler,
    Case{"GreenBrowser: its window with an MDIClient, the shown page window", kGreen,
         [](BrowserDesktop& s) {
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
           frame.OwnedBy(s.desktop.StartProcess("greenbrowser.exe"));
           Window mdi = frame.Child("MDIClient");
           mdi.Child("Page").Child("Afx:400000:8");
           s.Show(mdi.AddDocObjectView(), Page("http://from-mdi/"));
         },
         "http://from-mdi/"},
    Case{"Traveler: the first child whose first child holds a Shell Embedding", kTt,
         [](BrowserDesktop& s) {
           Window frame = Traveler(s, "下一页 - Tencent Traveler", "C:\\TT\\TTraveler.exe");
           frame.Child("Childless");
           Window wrong_first = frame.Child("Toolbar");
           wrong_first.Child("Buttons");
           s.Show(wrong_first.Child("Later").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://second-grandchild/"));
           Window page = frame.Child("TabPage").Hidden();
           s.Show(page.Child("Host").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://hidden-but-first/"));
           s.Show(frame.Child("TabPage").Child("Host").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://later/"));
         },
         "http://hidden-but-first/"},
    Case{"Traveler: windows with other titles or programs are passed over", kTt,
         [](BrowserDesktop& s) {
           Window untitled = Traveler(s, "", "ttraveler.exe");
           s.Show(untitled.Child("P").Child("H").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://untitled/"));
           Window lower_case = Traveler(s, "tencent traveler", "ttraveler.exe");
           s.Show(lower_case.Child("P").Child("H").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://lower-case/"));
           Window other = Traveler(s, "Tencent Traveler", "ttraveler2.exe");
           s.Show(other.Child("P").Child("H").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://other/"));
           Window tt = Traveler(s, std::string(300, 'x').append("Tencent Traveler").c_str(),
                                "TTRAVELER.EXE");
           s.Show(tt.Child("P").Child("H").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://tt/"));
         },
         "http://tt/"},
    Case{"Traveler: a Shell Embedding without a page fails", kTt,
         [](BrowserDesktop& s) {
           Window frame = Traveler(s, "Tencent Traveler", "ttraveler.exe");
           frame.Child("P").Child("H").Child("Shell Embedding");
           s.Show(frame.Child("P").Child("H").Child("Shell Embedding").AddDocObjectView(),
                  Page("http://later/"));
         },
         "(none)"},
    Case{"Traveler: no child qualifies", kTt,
         [](BrowserDesktop& s) {
           Traveler(s, "Tencent Traveler", "ttraveler.exe").Child("P").Child("H");
         },
         "(none)"});

// --- MiniIE --------------------------------------------------------------------------------------

// ThunderRT6FormDC with one "Shell Embedding" per left edge, each showing page "http://<i>/".
void MiniIe(BrowserDesktop& s, std::initializer_list<int> left_edges) {
  Window frame = s.desktop.TopLevel("ThunderRT6FormDC");
  int i = 0;
  for (int left : left_edges) {
    frame.Child("VB.PictureBox");
    Window embedding = frame.Child("Shell Embedding").NormalLeft(left);
    s.Show(embedding.AddDocObjectView(), Page("http://" + std::to_string(++i) + "/"));
  }
}

constexpr auto kMini = BrowserKind::kMiniIe;

ROUTE_CASES(
    MiniIe,
    Case{"the first Shell Embedding is never used", kMini,
         [](BrowserDesktop& s) { MiniIe(s, {5, 5}); }, "http://2/"},
    Case{"fewer than two fails", kMini, [](BrowserDesktop& s) { MiniIe(s, {5}); }, "(none)"},
    Case{"negative left edges are passed over", kMini,
         [](BrowserDesktop& s) { MiniIe(s, {5, -3000, -1, 7, 9}); }, "http://4/"},
    Case{"a left edge of 0 ends the search with failure", kMini,
         [](BrowserDesktop& s) { MiniIe(s, {5, -3000, 0, 7}); }, "(none)"},
    Case{"all moved out to the left fails", kMini,
         [](BrowserDesktop& s) { MiniIe(s, {5, -1, -2}); }, "(none)"},
    Case{"the upper MiniIE window only", kMini,
         [](BrowserDesktop& s) {
           MiniIe(s, {5, -1});
           MiniIe(s, {5, 5});
         },
         "(none)"});

// --- GOSURF, ThooE, the high-speed browser -----------------------------------------------------

constexpr auto kGoSurf = BrowserKind::kGoSurf;
constexpr auto kThooe = BrowserKind::kThooe;
constexpr auto kFast = BrowserKind::kHighSpeed;

ROUTE_CASES(
    Chains,
    Case{"GOSURF", kGoSurf,
         [](BrowserDesktop& s) {
           Window site = s.desktop.TopLevel("TfrmGOSURF.UnicodeClass")
                             .Chain({"TmxPanel.UnicodeClass", "TgxBrowserSite"});
           s.Show(site.AddViewTail(), Page("http://gosurf/"));
         },
         "http://gosurf/"},
    Case{"GOSURF requires the Shell Embedding", kGoSurf,
         [](BrowserDesktop& s) {
           Window site = s.desktop.TopLevel("TfrmGOSURF.UnicodeClass")
                             .Chain({"TmxPanel.UnicodeClass", "TgxBrowserSite"});
           s.Show(site.AddDocObjectView(), Page("http://gosurf/"));
         },
         "(none)"},
    Case{"a missing step never continues among the top-level windows", kGoSurf,
         [](BrowserDesktop& s) {
           s.desktop.TopLevel("TfrmGOSURF.UnicodeClass").Child("TmxPanel");
           s.Show(s.desktop.TopLevel("TgxBrowserSite").AddViewTail(), Page("http://stray/"));
         },
         "(none)"},
    Case{"ThooE", kThooe,
         [](BrowserDesktop& s) {
           Window panel =
               s.desktop.TopLevel("TThooeMain").Chain({"MDIClient", "TfTEWeb", "TPanel"});
           s.Show(panel.AddViewTail(), Page("http://thooe/"));
         },
         "http://thooe/"},
    Case{"ThooE takes the first of each class, shown or not", kThooe,
         [](BrowserDesktop& s) {
           Window mdi = s.desktop.TopLevel("TThooeMain").Child("MDIClient");
           s.Show(mdi.Child("TfTEWeb").Hidden().Child("TPanel").AddViewTail(),
                  Page("http://first/"));
           s.Show(mdi.Child("TfTEWeb").Child("TPanel").AddViewTail(), Page("http://second/"));
         },
         "http://first/"},
    Case{"high-speed: the first MDI child even when hidden", kFast,
         [](BrowserDesktop& s) {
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
           mdi.Child("Afx:400000:b").Child("Afx:400000:8");
           s.Show(mdi.AddDocObjectView(), Page("http://from-mdi/"));
         },
         "(none)"});

// --- Every kind in its usual layout -------------------------------------------------------------

TEST(EveryKind, FindsThePageOfItsUsualWindowAndNoOtherKinds) {
  for (const BrowserKindInfo& kind : BrowserKinds()) {
    BrowserDesktop scene;
    scene.OpenWindow(kind.kind, Page("http://page/"));
    for (const BrowserKindInfo& asked : BrowserKinds()) {
      // TheWorld and the unsandboxed 360 browser share their layout.
      bool same_layout = (kind.kind == BrowserKind::kTheWorld || kind.kind == k360) &&
                         (asked.kind == BrowserKind::kTheWorld || asked.kind == k360);
      bool expect_found = asked.kind == kind.kind || same_layout;
      EXPECT_EQ(Discovered(scene, asked.kind), expect_found ? "http://page/" : "(none)")
          << "window of " << kind.caption << ", looking for " << asked.caption;
    }
  }
}

TEST(EveryKind, ThePositionOutsideTheTableFails) {
  BrowserDesktop scene;
  scene.OpenWindow(BrowserKind::kInternetExplorer, Page("http://page/"));
  for (int position : {-1, 14, 100}) {
    EXPECT_EQ(DiscoverBrowser(scene.desktop, scene.engine, position, 8), nullptr) << position;
  }
  EXPECT_TRUE(scene.engine.views_asked.empty());
}

TEST(EveryKind, TheCaptionsOfTheDefaultBrowserList) {
  EXPECT_EQ(BrowserKindCaptions(),
            (std::vector<std::string>{"IE", "傲游", "世界之窗", "绿色浏览器", "腾讯TT", "MiniIE",
                                      "GOSURF", "ThooE随E", "360安全浏览器", "糖果浏览器",
                                      "Winning28浏览器", "极速浏览器", "火星浏览器",
                                      "中易浏览器"}));
}

TEST(EveryKind, SandboxedThreeSixtyIsFoundOnlyAsThreeSixty) {
  BrowserDesktop scene;
  scene.OpenSandboxed360(Page("http://sandboxed/"));
  EXPECT_EQ(Discovered(scene, k360), "http://sandboxed/");
  EXPECT_EQ(Discovered(scene, kTheWorld), "(none)");
}

}  // namespace
}  // namespace tovanel::pageturn
