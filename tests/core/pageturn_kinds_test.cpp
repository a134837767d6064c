// Every browser kind in its usual window layout, and the kind table itself.
#include <gtest/gtest.h>

#include "pageturn_fixture.h"

namespace tovanel::pageturn {
namespace {

// Short aliases for the two kinds whose windows share one layout, so each kind's route can find
// the other's window.
constexpr auto kTheWorld = BrowserKind::kTheWorld;
constexpr auto k360 = BrowserKind::k360Secure;

// --- Every kind in its usual layout -------------------------------------------------------------

TEST(EveryKind, FindsThePageOfItsUsualWindowAndNoOtherKinds) {
  // Each kind gets a fresh desktop that holds only its own window. Every kind is then asked about
  // that window, which covers the full square of kinds against kinds.
  for (const BrowserKindInfo& kind : BrowserKinds()) {
    BrowserDesktop scene;
    scene.OpenWindow(kind.kind, Page("http://page/"));
    for (const BrowserKindInfo& asked : BrowserKinds()) {
      // TheWorld and the unsandboxed 360 browser share their layout.
      bool same_layout = (kind.kind == BrowserKind::kTheWorld || kind.kind == k360) &&
                         (asked.kind == BrowserKind::kTheWorld || asked.kind == k360);
      // Example: a TheWorld window asked as 360 is found because the layout is the same. An IE
      // window asked as Maxthon is not found, since only the TheWorld and 360 pair is exempt here.
      bool expect_found = asked.kind == kind.kind || same_layout;
      EXPECT_EQ(Discovered(scene, asked.kind), expect_found ? "http://page/" : "(none)")
          << "window of " << kind.caption << ", looking for " << asked.caption;
    }
  }
}

// The foreground judgement: a kind's top-level window is recognised by the marks its route
// looks for, and no other window is.
TEST(EveryKind, ItsTopLevelWindowIsRecognisedAsItsKindOnly) {
  for (const BrowserKindInfo& kind : BrowserKinds()) {
    BrowserDesktop scene;
    // An unrelated top-level window is opened first, so the browser window is not the only one on
    // the desktop. This window must be judged as no kind at all.
    auto other = scene.desktop.TopLevel("Notepad", "untitled");
    WindowHandle window = scene.OpenWindow(kind.kind, Page("http://page/"));
    for (const BrowserKindInfo& asked : BrowserKinds()) {
      // The judgement takes a position in the kind table rather than the enum, so the kind is
      // converted to its position.
      const int position = int(asked.kind);
      // Besides the TheWorld and 360 pair, a Maxthon window also passes the IE judgement. The
      // reverse is expected to fail: an IE window judged as Maxthon is false.
      bool shared_class =
          ((kind.kind == kTheWorld || kind.kind == k360) &&
           (asked.kind == kTheWorld || asked.kind == k360)) ||
          // Maxthon 1 is an "IEFrame" too, which is all the IE route asks for.
          (kind.kind == BrowserKind::kMaxthon && asked.kind == BrowserKind::kInternetExplorer);
      EXPECT_EQ(IsWindowOfBrowserKind(scene.desktop, position, window),
                asked.kind == kind.kind || shared_class)
          << "window of " << kind.caption << ", judged as " << asked.caption;
      // The unrelated window and handle 0 must fail for every position in the table.
      EXPECT_FALSE(IsWindowOfBrowserKind(scene.desktop, position, other)) << asked.caption;
      EXPECT_FALSE(IsWindowOfBrowserKind(scene.desktop, position, 0)) << asked.caption;
    }
    // -1 and 14 lie just outside the table, whose fourteen captions are checked below.
    for (int position : {-1, 14})
      EXPECT_FALSE(IsWindowOfBrowserKind(scene.desktop, position, window));
  }
}

// The judgement is not limited to the topmost window. Both IE windows pass, and a sandboxed 360
// window passes as 360 but not as TheWorld.
TEST(EveryKind, AWindowBelowAnotherOfItsKindIsRecognisedToo) {
  BrowserDesktop scene;
  WindowHandle upper = scene.OpenWindow(BrowserKind::kInternetExplorer, Page("http://a/"));
  WindowHandle lower = scene.OpenWindow(BrowserKind::kInternetExplorer, Page("http://b/"));
  WindowHandle sandboxed = scene.OpenSandboxed360(Page("http://c/"));
  // Position 0 is Internet Explorer, the first entry of the caption list.
  for (WindowHandle w : {upper, lower}) EXPECT_TRUE(IsWindowOfBrowserKind(scene.desktop, 0, w));
  EXPECT_TRUE(IsWindowOfBrowserKind(scene.desktop, int(k360), sandboxed));
  EXPECT_FALSE(IsWindowOfBrowserKind(scene.desktop, int(kTheWorld), sandboxed));
}

TEST(EveryKind, ThePositionOutsideTheTableFails) {
  BrowserDesktop scene;
  scene.OpenWindow(BrowserKind::kInternetExplorer, Page("http://page/"));
  for (int position : {-1, 14, 100}) {
    // An out-of-range position returns null before any view is asked for, which the empty
    // views_asked below confirms.
    EXPECT_EQ(DiscoverBrowser(scene.desktop, scene.engine, position, 8), nullptr) << position;
  }
  EXPECT_TRUE(scene.engine.views_asked.empty());
}

TEST(EveryKind, TheCaptionsOfTheDefaultBrowserList) {
  // Fourteen captions in table order, starting with IE at position 0. This is why -1 and 14 are
  // the first positions outside the table.
  EXPECT_EQ(
      BrowserKindCaptions(),
      (std::vector<std::string>{"IE", "傲游", "世界之窗", "绿色浏览器", "腾讯TT", "MiniIE",
                                "GOSURF", "ThooE随E", "360安全浏览器", "糖果浏览器",
                                "Winning28浏览器", "极速浏览器", "火星浏览器", "中易浏览器"}));
}

TEST(EveryKind, SandboxedThreeSixtyIsFoundOnlyAsThreeSixty) {
  BrowserDesktop scene;
  scene.OpenSandboxed360(Page("http://sandboxed/"));
  // Only the 360 route reaches the sandboxed window, even though the unsandboxed 360 layout is
  // shared with TheWorld.
  EXPECT_EQ(Discovered(scene, k360), "http://sandboxed/");
  EXPECT_EQ(Discovered(scene, kTheWorld), "(none)");
}

}  // namespace
}  // namespace tovanel::pageturn
