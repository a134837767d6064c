#include "pageturn/browser_discovery.h"

#include <string_view>

#include "pageturn/window_steps.h"

namespace tovanel::pageturn {

namespace {

using BrowserPtr = std::unique_ptr<engine::Browser>;

// Every route but the shell windows one ends here.
BrowserPtr BrowserOfView(engine::Engine& engine, WindowHandle view) {
  if (view == 0) return nullptr;
  engine::Engine::ViewResult result = engine.BrowserFromView(view);
  if (result.status != 0) return nullptr;
  return std::move(result.browser);
}

// Top-level windows in Z-order from the top; the first for which `accept` holds, or 0.
template <typename Accept>
WindowHandle FirstTopLevel(Desktop& desktop, AnyClass window_class, Accept accept) {
  for (WindowHandle window = desktop.FindNext(0, 0, window_class, std::nullopt); window != 0;
       window = desktop.FindNext(0, window, window_class, std::nullopt)) {
    if (accept(window)) return window;
  }
  return 0;
}

bool HasChild(Desktop& desktop, WindowHandle parent, std::string_view window_class) {
  return FirstChild(desktop, parent, window_class) != 0;
}

// The marks of the kinds' top-level windows, shared by the routes and IsWindowOfBrowserKind.
bool IsMaxthonWindow(Desktop& desktop, WindowHandle window) {
  return ProcessImageName(desktop, window).find("maxthon") != std::string::npos;
}

bool IsGreenBrowserFrame(Desktop& desktop, WindowHandle window) {
  return HasChild(desktop, window, "MDIClient") &&
         ProcessImageName(desktop, window) == "greenbrowser.exe";
}

bool IsTencentTravelerFrame(Desktop& desktop, WindowHandle window) {
  std::string title = desktop.Title(window);
  return !title.empty() && title.find("Tencent Traveler") != std::string::npos &&
         ProcessImageName(desktop, window) == "ttraveler.exe";
}

constexpr std::string_view kSandboxed360Frame = "Sandbox:360SEBox:XFrame_Wnd";

// Internet Explorer 7 and later: the visible tab, directly or inside the visible "Frame Tab".
WindowHandle InternetExplorerTabView(Desktop& desktop, WindowHandle frame) {
  WindowHandle tab = 0;
  if (HasChild(desktop, frame, "TabWindowClass")) {
    tab = FirstVisibleChild(desktop, frame, "TabWindowClass");
  } else if (HasChild(desktop, frame, "Frame Tab")) {
    WindowHandle frame_tab = FirstVisibleChild(desktop, frame, "Frame Tab");
    tab = FirstChild(desktop, frame_tab, "TabWindowClass");
  }
  return DocObjectViewTail(desktop, tab);
}

// Internet Explorer below 7 has no tabs; its windows are matched through the shell windows list
// by their top window. Only pages with a web address count (a local file or a blank page on the
// topmost window makes the search fail).
BrowserPtr InternetExplorerFromShellWindows(engine::Engine& engine, WindowHandle frame) {
  std::unique_ptr<engine::ShellWindowList> windows = engine.OpenShellWindows();
  if (!windows) return nullptr;
  std::optional<int> count = windows->Count();
  if (!count) return nullptr;
  for (int i = 0; i < *count; ++i) {
    BrowserPtr browser = windows->Item(i);
    if (!browser || !browser->HasParent()) continue;
    std::optional<std::string> url = browser->LocationUrl();
    if (!url || !url->starts_with("http")) continue;
    std::optional<WindowHandle> top = browser->TopWindow();
    if (top && *top == frame) return browser;
  }
  return nullptr;
}

BrowserPtr FindInternetExplorer(Desktop& desktop, engine::Engine& engine, int ie_major_version) {
  WindowHandle frame = desktop.FindTopLevel("IEFrame");
  if (frame == 0) return nullptr;
  if (ie_major_version >= 7) return BrowserOfView(engine, InternetExplorerTabView(desktop, frame));
  return InternetExplorerFromShellWindows(engine, frame);
}

// An MDI browser: the visible MDI child holds the current page.
WindowHandle MdiChildView(Desktop& desktop, WindowHandle frame) {
  WindowHandle mdi = FirstChild(desktop, frame, "MDIClient");
  WindowHandle child = FirstVisibleChild(desktop, mdi, std::nullopt);
  return ViewTail(desktop, FirstChild(desktop, child, "Afx:400000:8"), mdi);
}

// Maxthon 2 keeps its page views in a child of the frame, or in a separate top-level window of
// the same process.
WindowHandle Maxthon2View(Desktop& desktop, WindowHandle frame) {
  auto has_view = [&](WindowHandle w) { return HasChild(desktop, w, "Maxthon2_View"); };
  WindowHandle host = 0;
  for (WindowHandle child = desktop.FindNext(frame, 0, std::nullopt, std::nullopt); child != 0;
       child = desktop.FindNext(frame, child, std::nullopt, std::nullopt)) {
    if (has_view(child)) {
      host = child;
      break;
    }
  }
  if (host == 0) {
    std::optional<std::uint32_t> pid = desktop.ProcessId(frame);
    if (!pid || *pid == 0) return 0;
    host = FirstTopLevel(desktop, std::nullopt, [&](WindowHandle w) {
      return desktop.IsVisible(w) && desktop.ProcessId(w) == pid && has_view(w);
    });
    if (host == 0) host = frame;
  }
  WindowHandle view = FirstVisibleChild(desktop, host, "Maxthon2_View");
  return ViewTail(desktop, view, host);
}

WindowHandle MaxthonView(Desktop& desktop) {
  auto is_maxthon = [&](WindowHandle w) { return IsMaxthonWindow(desktop, w); };
  // An "IEFrame" of any other program (Internet Explorer itself) is passed over.
  if (WindowHandle frame = FirstTopLevel(desktop, "IEFrame", is_maxthon))
    return MdiChildView(desktop, frame);
  if (WindowHandle frame = FirstTopLevel(desktop, "Maxthon2_Frame", is_maxthon))
    return Maxthon2View(desktop, frame);
  return 0;
}

// TheWorld and the 360 browser: a multi-tab window whose visible "Browser" holds the page. The
// sandboxed 360 browser prefixes every class but keeps the titles.
WindowHandle TabbedXFrameView(Desktop& desktop, WindowHandle frame, std::string_view prefix) {
  const std::string ctrl = std::string(prefix) + "XCtrl_Wnd";
  WindowHandle mdi = FirstChildTitled(desktop, frame, ctrl, "MDI");
  WindowHandle tabs = FirstChildTitled(desktop, mdi, ctrl, "MultiTabBrowser");
  WindowHandle browser = FirstVisibleChild(desktop, tabs, ctrl, "Browser");
  return ViewTail(desktop, browser, tabs, ViewClasses::WithPrefix(prefix));
}

WindowHandle SecureBrowser360View(Desktop& desktop) {
  constexpr std::string_view kSandbox = "Sandbox:360SEBox:";
  if (WindowHandle sandboxed = desktop.FindTopLevel(kSandboxed360Frame))
    return TabbedXFrameView(desktop, sandboxed, kSandbox);
  return TabbedXFrameView(desktop, desktop.FindTopLevel("XFrame_Wnd"), "");
}

WindowHandle GreenBrowserView(Desktop& desktop) {
  WindowHandle frame = FirstTopLevel(
      desktop, std::nullopt, [&](WindowHandle w) { return IsGreenBrowserFrame(desktop, w); });
  return frame ? MdiChildView(desktop, frame) : 0;
}

// Tencent Traveler: recognised by title and executable; the page sits in the first child of the
// frame whose own first child has a "Shell Embedding".
WindowHandle TencentTravelerView(Desktop& desktop) {
  WindowHandle frame = FirstTopLevel(
      desktop, std::nullopt, [&](WindowHandle w) { return IsTencentTravelerFrame(desktop, w); });
  if (frame == 0) return 0;
  for (WindowHandle child = desktop.FindNext(frame, 0, std::nullopt, std::nullopt); child != 0;
       child = desktop.FindNext(frame, child, std::nullopt, std::nullopt)) {
    WindowHandle grandchild = FirstChild(desktop, child, std::nullopt);
    if (WindowHandle embedding = FirstChild(desktop, grandchild, "Shell Embedding"))
      return DocObjectViewTail(desktop, embedding);
  }
  return 0;
}

// MiniIE keeps every page in its own "Shell Embedding" and moves the ones not shown out to the
// left. The first is never the page; the shown one is the first from the second on that is not
// at a negative left edge, and it must be right of 0.
WindowHandle MiniIeView(Desktop& desktop) {
  WindowHandle frame = desktop.FindTopLevel("ThunderRT6FormDC");
  WindowHandle first = FirstChild(desktop, frame, "Shell Embedding");
  if (first == 0) return 0;
  for (WindowHandle embedding = desktop.FindNext(frame, first, "Shell Embedding", std::nullopt);
       embedding != 0;
       embedding = desktop.FindNext(frame, embedding, "Shell Embedding", std::nullopt)) {
    std::optional<WindowRect> placement = desktop.NormalPosition(embedding);
    if (!placement) return 0;  // the window went away while we looked
    if (placement->left < 0) continue;
    if (placement->left == 0) return 0;
    return DocObjectViewTail(desktop, embedding);
  }
  return 0;
}

WindowHandle HtmlView(Desktop& desktop, const BrowserKindInfo& info) {
  if (!info.window_class_path.empty())
    return ViewTail(desktop, WalkWindowClassPath(desktop, info.window_class_path));
  switch (info.kind) {
    case BrowserKind::kMaxthon:
      return MaxthonView(desktop);
    case BrowserKind::kTheWorld:
      return TabbedXFrameView(desktop, desktop.FindTopLevel("XFrame_Wnd"), "");
    case BrowserKind::kGreenBrowser:
      return GreenBrowserView(desktop);
    case BrowserKind::kTencentTraveler:
      return TencentTravelerView(desktop);
    case BrowserKind::kMiniIe:
      return MiniIeView(desktop);
    case BrowserKind::kGoSurf:
      return ViewTail(desktop, ChildChain(desktop, desktop.FindTopLevel("TfrmGOSURF.UnicodeClass"),
                                          {"TmxPanel.UnicodeClass", "TgxBrowserSite"}));
    case BrowserKind::kThooe:
      return ViewTail(desktop, ChildChain(desktop, desktop.FindTopLevel("TThooeMain"),
                                          {"MDIClient", "TfTEWeb", "TPanel"}));
    case BrowserKind::k360Secure:
      return SecureBrowser360View(desktop);
    case BrowserKind::kHighSpeed: {
      WindowHandle mdi = FirstChild(desktop, desktop.FindTopLevel("hxGSClass"), "MDIClient");
      WindowHandle child = FirstChild(desktop, mdi, std::nullopt);  // visible or not
      return ViewTail(desktop, FirstChild(desktop, child, "Afx:400000:8"));
    }
    default:
      return 0;
  }
}

// Whether `window` is a top-level window of the class.
bool IsTopLevelOfClass(Desktop& desktop, WindowHandle window, std::string_view window_class) {
  return FirstTopLevel(desktop, window_class, [&](WindowHandle w) { return w == window; }) != 0;
}

}  // namespace

bool IsWindowOfBrowserKind(Desktop& desktop, int kind_position, WindowHandle window) {
  const BrowserKindInfo* info = BrowserKindAt(kind_position);
  if (!info || window == 0) return false;
  auto of_class = [&](std::string_view window_class) {
    return IsTopLevelOfClass(desktop, window, window_class);
  };
  if (!info->window_class_path.empty()) {
    std::optional<std::vector<ClassPathSegment>> path =
        ParseWindowClassPath(info->window_class_path);
    return path && !path->empty() && of_class(path->front().window_class);
  }
  switch (info->kind) {
    case BrowserKind::kInternetExplorer:
      return of_class("IEFrame");
    case BrowserKind::kMaxthon:
      // Its frame, or the separate top-level window of its own that holds Maxthon 2's views.
      return IsMaxthonWindow(desktop, window) &&
             (of_class("IEFrame") || of_class("Maxthon2_Frame") ||
              HasChild(desktop, window, "Maxthon2_View"));
    case BrowserKind::kTheWorld:
      return of_class("XFrame_Wnd");
    case BrowserKind::kGreenBrowser:
      return IsGreenBrowserFrame(desktop, window);
    case BrowserKind::kTencentTraveler:
      return IsTencentTravelerFrame(desktop, window);
    case BrowserKind::kMiniIe:
      return of_class("ThunderRT6FormDC");
    case BrowserKind::kGoSurf:
      return of_class("TfrmGOSURF.UnicodeClass");
    case BrowserKind::kThooe:
      return of_class("TThooeMain");
    case BrowserKind::k360Secure:
      return of_class(kSandboxed360Frame) || of_class("XFrame_Wnd");
    case BrowserKind::kHighSpeed:
      return of_class("hxGSClass");
    default:
      return false;
  }
}

std::unique_ptr<engine::Browser> DiscoverBrowser(Desktop& desktop, engine::Engine& engine,
                                                 int kind_position, int ie_major_version) {
  const BrowserKindInfo* info = BrowserKindAt(kind_position);
  if (!info) return nullptr;
  if (info->kind == BrowserKind::kInternetExplorer)
    return FindInternetExplorer(desktop, engine, ie_major_version);
  return BrowserOfView(engine, HtmlView(desktop, *info));
}

}  // namespace tovanel::pageturn
