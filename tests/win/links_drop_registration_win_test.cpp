#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "links_drop_fixture_win.h"

// Registering the drop target on a window, moving it and taking it away.
namespace tovanel::links {
namespace {

using namespace drop_test;

TEST_F(DropTargetWinTest, RegistrationFailuresAreReportedByName) {
  WinDropTarget second(ansi_, files_, {}, {});
  DropRegistration taken = second.Register(bar_, "second bar");
  EXPECT_FALSE(taken.ok);
  EXPECT_EQ(taken.error, "Failed to Register second bar");
  EXPECT_EQ(second.window(), nullptr);

  HWND gone = CreateWindowExW(0, kBarClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  DestroyWindow(gone);
  DropRegistration invalid = second.Register(gone, "gone bar");
  EXPECT_FALSE(invalid.ok);
  EXPECT_EQ(invalid.error, "Failed to Register gone bar");
}

TEST_F(DropTargetWinTest, RegisteringAnotherWindowMovesTheTarget) {
  HWND lower = CreateWindowExW(0, kBarClass, L"", WS_CHILD | WS_VISIBLE, 0, 60, 300, kBarHeight,
                               frame_, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(target_->Register(bar_, "top bar").ok);  // the same window again: nothing changes
  ASSERT_TRUE(target_->Register(lower, "lower bar").ok);
  EXPECT_EQ(target_->window(), lower);
  DragRun on_old = DragOntoBar(L"--url http://old/");
  EXPECT_EQ(on_old.effect(), "none");
  DragRun on_new = DragFromOtherProcess(std::wstring(kFrameClass) + L" 150 78 --url http://new/");
  EXPECT_EQ(on_new.effect(), "copy");
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_EQ(drops_[0].texts.url, "http://new/");
  EXPECT_EQ(drops_[0].event.point.y, 18);  // client coordinates of the lower bar
  // The old window is free again.
  WinDropTarget other(ansi_, files_, {}, {});
  EXPECT_TRUE(other.Register(bar_, "top bar").ok);
}

TEST_F(DropTargetWinTest, GoneTargetTakesNoMoreDrops) {
  target_.reset();
  DragRun run = DragOntoBar(L"--url http://a/");
  EXPECT_EQ(run.effect(), "none");
  EXPECT_TRUE(drops_.empty());
  // Unregistering a window that no longer exists is no failure.
  WinDropTarget target(ansi_, files_, {}, {});
  HWND window = CreateWindowExW(0, kBarClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(target.Register(window, "short-lived").ok);
  DestroyWindow(window);
  EXPECT_TRUE(target.Unregister().ok);
}

}  // namespace
}  // namespace tovanel::links
