// Maxthon discovery: both generations, and the frames of other programs passed over.
#include <gtest/gtest.h>

#include "pageturn_fixture.h"

namespace tovanel::pageturn {
namespace {

using Case = RouteCase;

// Each case builds a desktop with its scene function, asks for kind Maxthon and compares the
// address discovered with the expected one, or "(none)".
class MaxthonRoute : public ::testing::TestWithParam<Case> {};

TEST_P(MaxthonRoute, FindsThePageOfTheCurrentTab) {
  ExpectRoute(GetParam());
}

// --- Maxthon ------------------------------------------------------------------------------------

// First generation: IEFrame → MDIClient → page windows → "Afx:400000:8" → view tail.
Window Maxthon1(BrowserDesktop& s, const char* exe, const char* address, bool child_shown = true) {
  // The frame's class alone is shared with IE, so the process started from exe is what the route
  // tells it apart by.
  Window frame = s.desktop.TopLevel("IEFrame");
  frame.OwnedBy(s.desktop.StartProcess(exe));
  // This is the page window. When child_shown is false it is hidden, leaving the frame without a
  // shown page window.
  Window child = frame.Child("MDIClient").Child("Afx:400000:b");
  if (!child_shown) child.Hidden();
  // Only the view under the page window gets an address. The frame is returned so a case can add
  // more below it.
  s.Show(child.Child("Afx:400000:8").AddViewTail(), Page(address));
  return frame;
}

constexpr auto kMaxthon = BrowserKind::kMaxthon;

ROUTE_CASES(
    MaxthonRoute, Maxthon,
    Case{"an IEFrame of another program is passed over", kMaxthon,
         [](BrowserDesktop& s) {
           // Both frames are IEFrame and the IE one is above. The route passes over it because of
           // its process and takes the lower frame.
           Maxthon1(s, "C:\\Program Files\\Internet Explorer\\iexplore.exe", "http://ie/");
           Maxthon1(s, "C:\\Program Files\\Maxthon\\Maxthon.exe", "http://maxthon/");
         },
         "http://maxthon/"},
    Case{"an IEFrame whose process is not listed is passed over", kMaxthon,
         [](BrowserDesktop& s) {
           // No process is started for this frame, so it has no listed owner. It is passed over
           // although its layout would otherwise fit.
           Window frame = s.desktop.TopLevel("IEFrame");
           s.Show(frame.Child("MDIClient").Child("X").Child("Afx:400000:8").AddViewTail(),
                  Page("http://unlisted/"));
           // The path is in capitals and is still accepted, so the executable name is compared
           // without regard to case.
           Maxthon1(s, "C:\\MAXTHON\\MAXTHON.EXE", "http://maxthon/");
         },
         "http://maxthon/"},
    Case{"of two Maxthon frames the upper", kMaxthon,
         [](BrowserDesktop& s) {
           // Both frames qualify, and the one opened first, the upper, wins.
           Maxthon1(s, "maxthon.exe", "http://upper/");
           Maxthon1(s, "maxthon.exe", "http://lower/");
         },
         "http://upper/"},
    Case{"the upper Maxthon frame without a shown page fails", kMaxthon,
         [](BrowserDesktop& s) {
           // The route stops at the first Maxthon frame. Its hidden page window yields no page and
           // the lower frame is not tried, so the result is "(none)".
           Maxthon1(s, "maxthon.exe", "http://upper/", false);
           Maxthon1(s, "maxthon.exe", "http://lower/");
         },
         "(none)"},
    Case{"hidden page windows are passed over", kMaxthon,
         [](BrowserDesktop& s) {
           // The hidden page window comes first under MDIClient and is skipped; the shown one
           // after it supplies the page.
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
           // The second-generation frame is opened above the first-generation one. The first
           // generation is still looked for first, so the lower IEFrame wins.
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
           // This page window has no view tail, so the route falls back to a view placed directly
           // below MDIClient.
           mdi.Child("Page").Child("Afx:400000:8");
           s.Show(mdi.AddDocObjectView(), Page("http://from-mdi/"));
         },
         "http://from-mdi/"},
    Case{"second generation: the first child that holds a Maxthon2_View, its shown view", kMaxthon,
         [](BrowserDesktop& s) {
           // The frame's children are searched in order. ToolBar holds no Maxthon2_View and is
           // skipped, and Host is the first that does. Within Host the hidden view is passed over,
           // and Host2 is never reached.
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
           // This frame has the same layout and is above the real one, but its process rules it
           // out.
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
           // Two processes are started so that Maxthon2_ViewHost windows can be told apart by
           // owner as well as by visibility.
           std::uint32_t maxthon = s.desktop.StartProcess("maxthon.exe");
           std::uint32_t other = s.desktop.StartProcess("other.exe");
           // The hidden host belongs to Maxthon and the foreign one is shown. Both are above the
           // real host and both are passed over.
           Window hidden = s.desktop.TopLevel("Maxthon2_ViewHost").Hidden();
           hidden.OwnedBy(maxthon);
           s.Show(hidden.Child("Maxthon2_View").AddViewTail(), Page("http://hidden-host/"));
           Window foreign = s.desktop.TopLevel("Maxthon2_ViewHost");
           foreign.OwnedBy(other);
           s.Show(foreign.Child("Maxthon2_View").AddViewTail(), Page("http://foreign/"));
           // The frame has no children here, so the view must come from a separate top-level host
           // owned by the same process.
           s.desktop.TopLevel("Maxthon2_Frame").OwnedBy(maxthon);
           Window host = s.desktop.TopLevel("Maxthon2_ViewHost");
           host.OwnedBy(maxthon);
           s.Show(host.Child("Maxthon2_View").AddViewTail(), Page("http://own-host/"));
         },
         "http://own-host/"},
    Case{"second generation: failing all else, the frame's own view", kMaxthon,
         [](BrowserDesktop& s) {
           // With no host child and no Maxthon2_ViewHost window, the view directly under the frame
           // is the last fallback.
           Window frame = s.desktop.TopLevel("Maxthon2_Frame");
           frame.OwnedBy(s.desktop.StartProcess("maxthon.exe"));
           s.Show(frame.Child("Maxthon2_View").AddViewTail(), Page("http://frame-view/"));
         },
         "http://frame-view/"},
    Case{"second generation: without Shell Embedding the view is taken below the host", kMaxthon,
         [](BrowserDesktop& s) {
           Window frame = s.desktop.TopLevel("Maxthon2_Frame");
           frame.OwnedBy(s.desktop.StartProcess("maxthon.exe"));
           Window host = frame.Child("Host");
           // This Maxthon2_View has no view tail, so the view placed directly below Host is taken
           // instead.
           host.Child("Maxthon2_View");
           s.Show(host.AddDocObjectView(), Page("http://from-host/"));
         },
         "http://from-host/"},
    Case{"second generation: no shown view fails", kMaxthon,
         [](BrowserDesktop& s) {
           // The only view is hidden, so every step fails and nothing is discovered.
           Window frame = s.desktop.TopLevel("Maxthon2_Frame");
           frame.OwnedBy(s.desktop.StartProcess("maxthon.exe"));
           s.Show(frame.Child("Host").Child("Maxthon2_View").Hidden().AddViewTail(),
                  Page("http://hidden/"));
         },
         "(none)"});

}  // namespace
}  // namespace tovanel::pageturn
