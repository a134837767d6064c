/*
 * Tests WinDesktop against real windows: finding top-level windows by class and Z-order, walking
 * children by class and title, and reading visibility, titles, placement and owning process. The
 * fixture builds one frame with three children at known x positions, and the tests check results
 * in numbers against those positions. Two tests run the test browser in another process, and one
 * uses a destroyed handle to show that every query comes back empty.
 */
#include "pageturn/desktop_win.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "base/codepage_win.h"
#include "base/text.h"
#include "testing/testbrowser_process_win.h"

namespace tovanel {
namespace {

// Members are destroyed in reverse order, so the children are destroyed before the frame, which
// would otherwise take them with it.
struct WindowCloser {
  void operator()(HWND window) const { DestroyWindow(window); }
};
using OwnedWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowCloser>;

// Converts to the handle type that WinDesktop takes.
WindowHandle H(HWND window) { return reinterpret_cast<WindowHandle>(window); }

// Later SetUp calls register the same name again; the result is not checked, so the class from the
// first call stays in use.
const wchar_t* RegisterTestClass(const wchar_t* name) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = name;
  RegisterClassW(&wc);
  return name;
}

// A top-level window of its own class with a few children: the shape browser discovery walks.
class DesktopWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClass(L"TovanelTestFrame");
    RegisterTestClass(L"TovanelTestPane");
    frame_.reset(CreateWindowExW(0, L"TovanelTestFrame", L"下一页 - Tencent Traveler",
                                 WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr));
    ASSERT_TRUE(frame_);
    // The frame is raised to the top and shown, so FindTopLevel picks it over other windows of the
    // class.
    SetWindowPos(frame_.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    hidden_.reset(Child(L"TovanelTestPane", L"Browser", 5, false));
    shown_.reset(Child(L"TovanelTestPane", L"Browser", 15, true));
    // At x -40 and 50 wide, this child's placement spans left -40 to right 10.
    other_.reset(Child(L"STATIC", L"MDI", -40, true));
  }

  // Every child is 50 by 50 at y 5.
  HWND Child(const wchar_t* cls, const wchar_t* title, int x, bool visible) {
    return CreateWindowExW(0, cls, title, WS_CHILD | (visible ? WS_VISIBLE : 0), x, 5, 50, 50,
                           frame_.get(), nullptr, nullptr, nullptr);
  }

  WinDesktop desktop_;
  OwnedWindow frame_, hidden_, shown_, other_;
};

// A missing class gives 0.
TEST_F(DesktopWindows, FindsTheTopLevelWindowOfAClass) {
  EXPECT_EQ(desktop_.FindTopLevel("TovanelTestFrame"), H(frame_.get()));
  EXPECT_EQ(desktop_.FindTopLevel("TovanelNoSuchClass"), 0u);
}

TEST_F(DesktopWindows, TheTopmostOfTwoIsTheOneRaisedLast) {
  OwnedWindow second(CreateWindowExW(0, L"TovanelTestFrame", L"second", WS_OVERLAPPEDWINDOW, 0,
                                     0, 100, 100, nullptr, nullptr, nullptr, nullptr));
  SetWindowPos(second.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_EQ(desktop_.FindTopLevel("TovanelTestFrame"), H(second.get()));
  // Raising without SWP_SHOWWINDOW is enough to change which window is found.
  SetWindowPos(frame_.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(desktop_.FindTopLevel("TovanelTestFrame"), H(frame_.get()));
}

TEST_F(DesktopWindows, WalksChildrenByClassAndTitleInZOrder) {
  const WindowHandle frame = H(frame_.get());
  // Every child once, in the window manager's order.
  std::vector<WindowHandle> all;
  // A previous handle of 0 starts at the first child, 0 ends the walk, and nullopt matches any
  // class or title.
  for (WindowHandle c = desktop_.FindNext(frame, 0, std::nullopt, std::nullopt); c != 0;
       c = desktop_.FindNext(frame, c, std::nullopt, std::nullopt))
    all.push_back(c);
  std::vector<WindowHandle> expected;
  // The expected order comes from the system's own child chain.
  for (HWND c = GetWindow(frame_.get(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    expected.push_back(H(c));
  EXPECT_EQ(all, expected);
  EXPECT_EQ(all.size(), 3u);

  // Class and title must both match when both are given. A title that differs in case and has a
  // trailing space finds nothing.
  struct Case {
    std::optional<std::string_view> cls, title;
    size_t count;
  } cases[] = {
      {"TovanelTestPane", std::nullopt, 2},
      {"TovanelTestPane", "Browser", 2},
      {std::nullopt, "MDI", 1},
      {"STATIC", "Browser", 0},
      {"TovanelTestPane", "browser ", 0},
  };
  for (const Case& c : cases) {
    size_t found = 0;
    for (WindowHandle w = desktop_.FindNext(frame, 0, c.cls, c.title); w != 0;
         w = desktop_.FindNext(frame, w, c.cls, c.title))
      ++found;
    EXPECT_EQ(found, c.count) << (c.cls ? *c.cls : "*") << " / " << (c.title ? *c.title : "*");
  }
}

// A parent of 0 walks the top-level windows instead.
TEST_F(DesktopWindows, WalksTopLevelWindowsWithNoParent) {
  bool seen = false;
  for (WindowHandle w = desktop_.FindNext(0, 0, std::nullopt, std::nullopt); w != 0;
       w = desktop_.FindNext(0, w, std::nullopt, std::nullopt))
    seen = seen || w == H(frame_.get());
  EXPECT_TRUE(seen);
}

TEST_F(DesktopWindows, ReportsVisibilityTitlesAndPlacement) {
  EXPECT_TRUE(desktop_.IsVisible(H(shown_.get())));
  EXPECT_FALSE(desktop_.IsVisible(H(hidden_.get())));
  // A zero handle is not visible.
  EXPECT_FALSE(desktop_.IsVisible(0));
  EXPECT_EQ(desktop_.Title(H(frame_.get())), "下一页 - Tencent Traveler");
  EXPECT_EQ(desktop_.Title(H(shown_.get())), "Browser");
  auto placed = desktop_.NormalPosition(H(other_.get()));
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->left, -40);
  EXPECT_EQ(placed->right, 10);
  // A hidden child still has a placement.
  EXPECT_EQ(desktop_.NormalPosition(H(hidden_.get()))->left, 5);
}

// A child's normal position is relative to its parent's client area, also after it has been
// moved, and also for another process's window (for those Wine's own placement is in screen
// coordinates); the frame here is not at 0,0.
TEST_F(DesktopWindows, PlacementOfMovedChildrenIsRelativeToTheParent) {
  // The frame is moved to 40,40 so that screen and client coordinates differ. Each left value must
  // come back unchanged, with right equal to left + 50.
  SetWindowPos(frame_.get(), nullptr, 40, 40, 500, 400, SWP_NOZORDER);
  for (int left : {-20000, -1, 0, 1, 37}) {
    SetWindowPos(shown_.get(), nullptr, left, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    auto placed = desktop_.NormalPosition(H(shown_.get()));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->left, left);
    EXPECT_EQ(placed->top, 30);
    EXPECT_EQ(placed->right, left + 50);
  }
}

TEST_F(DesktopWindows, NamesTheOwningProcessFromTheSnapshot) {
  auto pid = desktop_.ProcessId(H(shown_.get()));
  ASSERT_TRUE(pid);
  EXPECT_EQ(*pid, GetCurrentProcessId());
  auto snapshot = desktop_.ProcessSnapshot();
  auto self = std::find_if(snapshot.begin(), snapshot.end(),
                           [&](const ProcessEntry& e) { return e.pid == *pid; });
  ASSERT_NE(self, snapshot.end());
  // The snapshot's executable name is lowercased before the search, so the name's case does not
  // matter.
  EXPECT_NE(AsciiLower(self->exe_file).find("tovanel_wintests.exe"), std::string::npos)
      << self->exe_file;
}

TEST(Desktop, PlacementOfAnotherProcesssChildIsRelativeToItsParent) {
  // The MiniIE layout: a helper "Shell Embedding" at 0,0, then one per tab, the tab not shown
  // far off to the left and the shown one 4 pixels in.
  testing::TestBrowserProcess browser(testing::TestBrowserOptions{
      .layout = "5",
      .pages = {testing::TestPagePath("english/page1.html"),
                testing::TestPagePath("english/page2.html")}});
  ASSERT_TRUE(browser.ready());
  WinDesktop desktop;
  // The process check shows that the frame found belongs to the browser started here.
  WindowHandle frame = desktop.FindTopLevel("ThunderRT6FormDC");
  ASSERT_EQ(desktop.ProcessId(frame), browser.pid());
  std::vector<int> lefts;
  for (WindowHandle c = desktop.FindNext(frame, 0, "Shell Embedding", std::nullopt); c != 0;
       c = desktop.FindNext(frame, c, "Shell Embedding", std::nullopt))
    lefts.push_back(desktop.NormalPosition(c).value_or(WindowRect{-1, -1, -1, -1}).left);
  EXPECT_EQ(lefts, (std::vector<int>{0, -20000, 4}));
}

// Every query on a destroyed handle comes back empty: no process, an empty title, no placement and
// not visible.
TEST(Desktop, AGoneWindowHasNoProcessTitleOrPlacement) {
  HWND gone = CreateWindowExW(0, L"STATIC", L"soon gone", 0, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
  DestroyWindow(gone);
  WinDesktop desktop;
  EXPECT_FALSE(desktop.ProcessId(H(gone)));
  EXPECT_EQ(desktop.Title(H(gone)), "");
  EXPECT_FALSE(desktop.NormalPosition(H(gone)));
  EXPECT_FALSE(desktop.IsVisible(H(gone)));
}

}  // namespace
}  // namespace tovanel
