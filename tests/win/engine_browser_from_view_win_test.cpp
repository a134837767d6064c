// The engine adapter's entry from a view window, on windows that are no page view.
#include <windows.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "base/unique_handle_win.h"
#include "engine/engine_win.h"

namespace tovanel::engine {
namespace {

WindowHandle H(HWND window) { return reinterpret_cast<WindowHandle>(window); }

TEST(BrowserFromView, WindowsThatShowNoPageGiveAFailureStatus) {
  WinEngine engine;
  HWND plain = CreateWindowExW(0, L"STATIC", L"no page", 0, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
  HWND gone = CreateWindowExW(0, L"STATIC", L"gone", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
  DestroyWindow(gone);
  for (WindowHandle view : {H(plain), H(gone), WindowHandle(0)}) {
    Engine::ViewResult result = engine.BrowserFromView(view);
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.browser, nullptr);
  }
  DestroyWindow(plain);
}

// A view window whose thread does not answer: the message wait gives up after its own 3 s and
// the call fails, long before the window's thread would answer.
TEST(BrowserFromView, AViewThatDoesNotAnswerFailsWithoutWaitingForIt) {
  WinEngine engine;
  std::atomic<HWND> view{nullptr};
  std::atomic<bool> woke{false};
  UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::thread stuck([&] {
    view = CreateWindowExW(0, L"STATIC", L"stuck view", 0, 0, 0, 10, 10, nullptr, nullptr,
                           nullptr, nullptr);
    WaitForSingleObject(release.get(), 15000);  // takes no messages meanwhile
    woke = true;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    DestroyWindow(view);
  });
  while (!view) Sleep(10);
  Engine::ViewResult result = engine.BrowserFromView(H(view));
  EXPECT_FALSE(woke) << "the call waited for the window's thread";
  EXPECT_NE(result.status, 0);
  SetEvent(release.get());
  stuck.join();
}

}  // namespace
}  // namespace tovanel::engine
