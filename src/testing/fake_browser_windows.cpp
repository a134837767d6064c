/*
 * Builds scenes of browser windows on a fake desktop, where each browser kind gets its own tree of
 * window classes ending in an "Internet Explorer_Server" view. The engine is told to serve a page
 * from that view. OpenWindow and OpenSandboxed360 create the top-level window below any existing
 * ones, and add hidden or decoy branches ahead of the shown one where a kind has background tabs
 * or extra panels. The final view and its page then go to the engine through Show. Process owners
 * are set on a frame before its children are added, because a child copies its parent's process
 * identifier only when it is created.
 */
#include "testing/fake_browser_windows.h"

namespace tovanel::testing {

using pageturn::BrowserKind;
using Ref = FakeDesktop::WindowRef;

// Only tells the engine which page the view serves; the window tree is not touched, so the caller
// must have built the view already.
Ref BrowserDesktop::Show(Ref view, std::shared_ptr<FakeBrowser> page) {
  engine.ServeView(view, std::move(page));
  return view;
}

namespace {

// XFrame_Wnd → XCtrl_Wnd "MDI" → XCtrl_Wnd "MultiTabBrowser" → XCtrl_Wnd "Browser" (one tab in
// the background, hidden, and the shown one); the sandboxed 360 browser prefixes the classes.
// Returns the frame; `view` receives the shown tab's view window.
Ref XFrameTabs(FakeDesktop& desktop, const std::string& prefix, WindowHandle& view) {
  // An empty prefix gives the plain class names; the sandboxed layout passes a prefix, so every
  // class in the chain carries it.
  Ref frame = desktop.TopLevel(prefix + "XFrame_Wnd", "Browser window");
  Ref tabs = frame.Child(prefix + "XCtrl_Wnd", "MDI").Child(prefix + "XCtrl_Wnd", "MultiTabBrowser");
  // This hidden tab is added first, so it sits above the shown one among its siblings; a lookup
  // that takes the first "Browser" child without checking visibility lands on it.
  tabs.Child(prefix + "XCtrl_Wnd", "Browser").Hidden();
  // The view handle leaves through the reference parameter, while the frame is what callers hand
  // back to tests.
  view = tabs.Child(prefix + "XCtrl_Wnd", "Browser")
             .Child(prefix + "Shell Embedding")
             .Child(prefix + "Shell DocObject View")
             .Child(prefix + "Internet Explorer_Server");
  return frame;
}

}  // namespace

Ref BrowserDesktop::OpenSandboxed360(std::shared_ptr<FakeBrowser> page) {
  // Starts at 0 and is filled in by XFrameTabs before ServeView reads it.
  WindowHandle view = 0;
  Ref frame = XFrameTabs(desktop, "Sandbox:360SEBox:", view);
  engine.ServeView(view, std::move(page));
  return frame;
}

Ref BrowserDesktop::OpenWindow(BrowserKind kind, std::shared_ptr<FakeBrowser> page) {
  // Captures page by reference, so every case serves the same page; returns the top-level window,
  // not the view.
  auto view_in = [&](Ref top, Ref view) {
    Show(view, page);
    return top;
  };
  switch (kind) {
    case BrowserKind::kInternetExplorer: {
      Ref frame = desktop.TopLevel("IEFrame", "Page - Windows Internet Explorer");
      // The hidden tab is added before the shown one, so it comes first among the frame's
      // children.
      frame.Child("TabWindowClass").Hidden().AddDocObjectView();
      Ref view = frame.Child("TabWindowClass").AddDocObjectView();
      // Only this kind records the frame handle on the page and joins the engine's shell windows
      // list.
      page->top_window = frame.handle();
      engine.shell_windows.push_back(page);
      return view_in(frame, view);
    }
    case BrowserKind::kMaxthon: {
      Ref frame = desktop.TopLevel("IEFrame", "Maxthon");
      // OwnedBy comes before any Child call so that every window below inherits this identifier;
      // StartProcess hands out 1200, 1204 and so on.
      frame.OwnedBy(desktop.StartProcess("C:\\Program Files\\Maxthon\\Maxthon.exe"));
      Ref mdi = frame.Child("MDIClient");
      // A hidden branch with the same classes as the shown one, placed above it in the Z-order.
      mdi.Child("Afx:400000:b:10011:6:0").Hidden().Child("Afx:400000:8").AddViewTail();
      return view_in(frame, mdi.Child("Afx:400000:b:10011:6:0").Child("Afx:400000:8").AddViewTail());
    }
    case BrowserKind::kTheWorld:
    case BrowserKind::k360Secure: {
      WindowHandle view = 0;
      // Both kinds share the unprefixed tab layout; desktop.Window wraps the raw handle that
      // XFrameTabs filled in.
      Ref frame = XFrameTabs(desktop, "", view);
      return view_in(frame, desktop.Window(view));
    }
    case BrowserKind::kGreenBrowser: {
      Ref frame = desktop.TopLevel("GreenBrowser", "GreenBrowser");
      frame.OwnedBy(desktop.StartProcess("D:\\Tools\\GreenBrowser.exe"));
      Ref mdi = frame.Child("MDIClient");
      return view_in(frame, mdi.Child("Afx:400000:b").Child("Afx:400000:8").AddViewTail());
    }
    case BrowserKind::kTencentTraveler: {
      Ref frame = desktop.TopLevel("TXGuiFoundation", "Page - Tencent Traveler");
      frame.OwnedBy(desktop.StartProcess("C:\\Program Files\\Tencent\\TTraveler.exe"));
      // The toolbar is created above the tab page, so the view's branch is not the frame's first
      // child.
      frame.Child("ToolBar");
      Ref page_host = frame.Child("TabPage").Child("PageHost");
      return view_in(frame, page_host.Child("Shell Embedding").AddDocObjectView());
    }
    case BrowserKind::kMiniIe: {
      Ref frame = desktop.TopLevel("ThunderRT6FormDC", "MiniIE");
      // Three embeddings with normal left edges of 4, -2000 and 4 (NormalLeft(4) stores {4, 0,
      // 644, 480}); only the third gets a view, so a finder must pass over the first one even
      // though its position matches.
      frame.Child("Shell Embedding").NormalLeft(4);
      frame.Child("Shell Embedding").NormalLeft(-2000);
      return view_in(frame, frame.Child("Shell Embedding").NormalLeft(4).AddDocObjectView());
    }
    case BrowserKind::kGoSurf: {
      Ref frame = desktop.TopLevel("TfrmGOSURF.UnicodeClass", "GOSURF");
      return view_in(frame,
                     frame.Chain({"TmxPanel.UnicodeClass", "TgxBrowserSite"}).AddViewTail());
    }
    case BrowserKind::kThooe: {
      Ref frame = desktop.TopLevel("TThooeMain", "ThooE");
      return view_in(frame, frame.Chain({"MDIClient", "TfTEWeb", "TPanel"}).AddViewTail());
    }
    case BrowserKind::kCandy: {
      Ref frame = desktop.TopLevel("Tango Browser", "Tango");
      Ref host = frame.Child("AfxWnd80su");
      host.Child("Afx:00400000:3");  // toolbars
      host.Child("Afx:00400000:3");
      // Only the third of three children with the same class holds the view.
      return view_in(frame, host.Child("Afx:00400000:3").AddViewTail());
    }
    case BrowserKind::kWinning28: {
      Ref frame = desktop.TopLevel("TfmMain", "Winning28");
      return view_in(frame, frame.Chain({"MDIClient", "TfmChildwin"}).AddViewTail());
    }
    case BrowserKind::kHighSpeed: {
      Ref frame = desktop.TopLevel("hxGSClass", "High speed");
      Ref child = frame.Child("MDIClient").Child("Afx:400000:b");
      return view_in(frame, child.Child("Afx:400000:8").AddViewTail());
    }
    case BrowserKind::kMars: {
      Ref frame = desktop.TopLevel("TGogoBrowserUI", "Mars");
      frame.Child("TEnPanel");  // address bar and toolbar panels
      frame.Child("TEnPanel");
      // As above, the view hangs under the third panel of the same class.
      return view_in(frame, frame.Child("TEnPanel").Child("TPanel").AddViewTail());
    }
    case BrowserKind::kZhongyi: {
      Ref frame = desktop.TopLevel("TfrmEnjoyIE", "Zhongyi");
      return view_in(frame, frame.Chain({"TPanel", "TfrmBrowser"}).AddViewTail());
    }
  }
  // Reached only for a kind the switch does not list; handle 0 names no window.
  return {desktop, 0};
}

}  // namespace tovanel::testing
