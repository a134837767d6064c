// The advanced page of tovanel.exe scrolls: its first controls stay where they were, and the
// page-turn options below them are reached with the scroll bar, the wheel or Tab, and saved.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_process_win.h"
#include "chinese_code_page_win.h"
#include "testing/xdotool_win.h"

namespace tovanel::testing {
namespace {

constexpr UINT kShowMessage = 2025;  // the updater is done: the tool window shows itself

struct Found {
  std::wstring text;
  HWND window = nullptr;
};

BOOL CALLBACK FindByText(HWND window, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  wchar_t text[128]{};
  GetWindowTextW(window, text, 128);
  if (found->text == text) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

HWND ChildWithText(HWND top, const std::wstring& text) {
  Found found{text};
  EnumChildWindows(top, FindByText, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

LRESULT Send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, 5000, &answer);
  return LRESULT(answer);
}

// The part of the scrolling frame's client area, in screen coordinates.
RECT ViewOf(HWND frame) {
  RECT view{};
  GetClientRect(frame, &view);
  MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&view), 2);
  return view;
}

bool WholeInView(HWND control, HWND frame) {
  RECT at{}, view = ViewOf(frame);
  GetWindowRect(control, &at);
  return at.top >= view.top && at.bottom <= view.bottom;
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

class AdvancedPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 936u) << kNeedsChineseCodePage;
    // The link panel fixed open, so that the timer's hover rule leaves the window's size alone.
    folder.WriteFile("tovan.ini", "[config]\r\nfixed=1\r\n");
    program.emplace(folder);
    ASSERT_TRUE(program->WaitUntilReady());
    tool_window = program->tool_window();
    Send(tool_window, kShowMessage);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(tool_window) != FALSE; }, 5000));
    // The settings button unfolds the settings panel; the header's link opens the page.
    HWND settings_button = ChildWithText(tool_window, L"软件详细设置");
    ASSERT_TRUE(settings_button);
    Send(settings_button, BM_CLICK);
    HWND advanced_link = ChildWithText(tool_window, L"高级");
    ASSERT_TRUE(advanced_link);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(advanced_link) != FALSE; }, 5000));
    Send(advanced_link, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    Send(advanced_link, WM_LBUTTONUP, 0, 0);
    for (const wchar_t* caption : kCaptions) {
      HWND box = ChildWithText(tool_window, caption);
      ASSERT_TRUE(box) << "no box";
      boxes.push_back(box);
    }
    // The boxes sit on the page's content, inside the frame that scrolls it.
    content = GetParent(boxes[0]);
    frame = GetParent(content);
    ASSERT_TRUE(GetWindowLongW(frame, GWL_STYLE) & WS_VSCROLL);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(boxes[0]) != FALSE; }, 5000));
  }

  static constexpr const wchar_t* kCaptions[] = {
      L"仅在浏览器在前台时启用翻页热键", L"尝试列表中的全部文字", L"按网页声明的上下页关系翻页"};
  TempFolder folder;
  std::optional<TovanelProcess> program;
  HWND tool_window = nullptr, content = nullptr, frame = nullptr;
  std::vector<HWND> boxes;
};

TEST_F(AdvancedPage, TheOptionsBelowAreScrolledToWithTheWheelAndTheBarAndAClickIsSaved) {
  HWND heading = ChildWithText(tool_window, L"翻页选项");
  ASSERT_TRUE(heading);
  EXPECT_EQ(GetParent(heading), content);
  // At first the page shows its old controls where they always were, and not the options.
  HWND first_filter = ChildWithText(tool_window, L"网址包含:");  // its label
  ASSERT_TRUE(first_filter);
  EXPECT_EQ(GetParent(first_filter), content);
  RECT view = ViewOf(frame), at{};
  GetWindowRect(first_filter, &at);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(at.top - view.top, MulDiv(8, dpi, 96));
  for (HWND box : boxes) EXPECT_FALSE(WholeInView(box, frame));

  // The wheel, a notch at a time, brings the first option into view.
  int notches = 0;
  while (!WholeInView(boxes[0], frame) && notches < 10) {
    Send(frame, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
    ++notches;
  }
  EXPECT_TRUE(WholeInView(boxes[0], frame)) << notches;
  EXPECT_GT(notches, 0);
  EXPECT_FALSE(WholeInView(first_filter, frame));
  // The bar's end shows the last one; its start the first filter again.
  Send(frame, WM_VSCROLL, SB_BOTTOM);
  EXPECT_TRUE(WholeInView(boxes[2], frame));
  RECT content_at{};
  GetWindowRect(content, &content_at);
  EXPECT_LT(content_at.top, ViewOf(frame).top);  // moved up, not resized
  Send(frame, WM_VSCROLL, SB_TOP);
  EXPECT_TRUE(WholeInView(first_filter, frame));
  Send(frame, WM_VSCROLL, SB_BOTTOM);
  RedrawWindow(tool_window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  SaveWindowPicture(tool_window, TestOutputFolder() + L"tovanel-advanced-options.bmp");

  // A click ticks the box (the program's model decides, the box shows it) and exit saves it.
  Send(boxes[0], BM_CLICK);
  EXPECT_TRUE(WaitUntil([&] { return Send(boxes[0], BM_GETCHECK) == BST_CHECKED; }, 5000));
  EXPECT_EQ(Send(boxes[1], BM_GETCHECK), BST_UNCHECKED);
  Send(tool_window, WM_CLOSE);
  ASSERT_EQ(program->WaitForExit(20000), std::optional<DWORD>(0));
  const std::string ini = folder.ReadFile("tovan.ini");
  EXPECT_NE(ini.find("\r\nfind=0\r\nfgonly=1\r\nalllabels=0\r\nrelnext=0\r\n"), std::string::npos)
      << ini;
}

TEST_F(AdvancedPage, TabIntoAnOptionScrollsItIntoView) {
  for (HWND box : boxes) EXPECT_FALSE(WholeInView(box, frame));
  // Tab walks the controls of the shown page; each focus the page reports brings the control
  // into view.
  bool reached = false;
  for (int presses = 0; presses < 30 && !reached; ++presses) {
    HWND before = FocusOf(tool_window);
    ASSERT_TRUE(PressKeysWithFocusOn(tool_window, "Tab"));
    ASSERT_TRUE(PumpMessagesUntil([&] { return FocusOf(tool_window) != before; }, 5000));
    reached = FocusOf(tool_window) == boxes[0];
  }
  ASSERT_TRUE(reached);
  EXPECT_TRUE(WaitUntil([&] { return WholeInView(boxes[0], frame); }, 5000));
}

}  // namespace
}  // namespace tovanel::testing
