#include <windows.h>
#include <shellapi.h>

#include <map>
#include <sstream>
#include <string_view>

#include <gtest/gtest.h>

#include "app_process_win.h"
#include "base/codepage_win.h"
#include "chinese_code_page_win.h"
#include "testing/xdotool_win.h"

namespace tovanel::testing {
namespace {

constexpr UINT kTrayCallback = WM_APP + 1;  // the tray icon's notification message
constexpr WPARAM kTrayIconId = 1;

// The shell tells the tray icon's window about a mouse action on the icon.
// Sent, not posted: the program has handled the message when this returns.
void ShellMouse(HWND tray, UINT mouse_message) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(tray, kTrayCallback, kTrayIconId, mouse_message, SMTO_NORMAL, 5000, &ignored);
}

int Dpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

int ClientHeight(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client.bottom;
}

std::map<std::string, std::string> ConfigKeys(const std::string& gbk_text, int* lines) {
  std::map<std::string, std::string> keys;
  std::istringstream in(WinCodePage().AnsiToUtf8(gbk_text));
  std::string line;
  *lines = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (auto eq = line.find('='); eq != std::string::npos) {
      keys[line.substr(0, eq)] = line.substr(eq + 1);
      ++*lines;
    }
  }
  return keys;
}

class TovanelProgram : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GetACP(), 936u) << kNeedsChineseCodePage; }
  TempFolder folder;
};

TEST_F(TovanelProgram, StartsHiddenAndASecondStartHandsOverToIt) {
  TovanelProcess first(folder);
  ASSERT_TRUE(first.WaitUntilReady());
  HWND tool_window = first.tool_window();
  EXPECT_FALSE(IsWindowVisible(tool_window));
  EXPECT_FALSE(IsWindowVisible(first.application()));
  wchar_t title[64]{};
  GetWindowTextW(first.application(), title, 64);
  EXPECT_STREQ(title, L"Tovanel");
  GetWindowTextW(tool_window, title, 64);
  EXPECT_STREQ(title, L"Tovanel 1.3");
  EXPECT_TRUE(GetWindowLongW(tool_window, GWL_EXSTYLE) & WS_EX_TOPMOST);

  TovanelProcess second(folder);
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.WaitForExit(20000), std::optional<DWORD>(0));  // it ends at once...
  // ...having shown the first one's window, normal and not minimised.
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(tool_window) != FALSE; }, 5000));
  EXPECT_FALSE(IsIconic(tool_window));
  EXPECT_TRUE(IsWindowVisible(first.application()));  // the task-bar entry

  // The first showing: 20 pixels from the screen's right and top edges, settings folded.
  int dpi = Dpi();
  RECT frame{};
  GetWindowRect(tool_window, &frame);
  EXPECT_EQ(frame.right, GetSystemMetrics(SM_CXSCREEN) - MulDiv(20, dpi, 96));
  EXPECT_EQ(frame.top, MulDiv(20, dpi, 96));
  EXPECT_EQ(ClientHeight(tool_window), MulDiv(186, dpi, 96));
  RECT client{};
  GetClientRect(tool_window, &client);
  EXPECT_EQ(client.right, MulDiv(194, dpi, 96));

  // Painted now, controls and all (the paint messages are sent to its thread), before the
  // picture is taken.
  EXPECT_TRUE(
      RedrawWindow(tool_window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW));
  EXPECT_TRUE(SaveWindowPicture(tool_window, TestOutputFolder() + L"tovanel-window.bmp"));
}

TEST_F(TovanelProgram, TrayClickTogglesTheWindow) {
  // The link panel fixed open: otherwise the timer's hover rule folds it to the top bar
  // whenever a tick finds the pointer elsewhere, and the size kept between showings would
  // depend on when the ticks fall.
  folder.WriteFile("tovan.ini", "[config]\r\nfixed=1\r\n");
  TovanelProcess program(folder);
  ASSERT_TRUE(program.WaitUntilReady());
  HWND tool_window = program.tool_window(), tray = program.tray();
  for (bool shown : {true, false, true}) {
    ShellMouse(tray, WM_LBUTTONDOWN);
    ShellMouse(tray, WM_LBUTTONUP);
    // Reported once the double-click time has passed without a second click.
    EXPECT_TRUE(WaitUntil(
        [&] {
          return bool(IsWindowVisible(tool_window)) == shown &&
                 bool(IsWindowVisible(program.application())) == shown;  // the task-bar entry
        },
        GetDoubleClickTime() + 5000))
        << shown;
  }
  // A double click does nothing: not at once...
  ShellMouse(tray, WM_LBUTTONDOWN);
  ShellMouse(tray, WM_LBUTTONUP);
  ShellMouse(tray, WM_LBUTTONDBLCLK);
  ShellMouse(tray, WM_LBUTTONUP);
  EXPECT_TRUE(IsWindowVisible(tool_window));
  // ...nor later: a single click after it hides the window, once its own double-click time
  // has passed. Had the double click left a click pending, the two would make another double
  // click and nothing would hide; had it toggled the window, this click would show it.
  ShellMouse(tray, WM_LBUTTONDOWN);
  ShellMouse(tray, WM_LBUTTONUP);
  EXPECT_TRUE(IsWindowVisible(tool_window));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(tool_window); }, GetDoubleClickTime() + 5000));
  // The window keeps its place and size between showings.
  EXPECT_EQ(ClientHeight(tool_window), MulDiv(186, Dpi(), 96));
}

TEST_F(TovanelProgram, WindowMessagesAndMinimise) {
  TovanelProcess program(folder);
  ASSERT_TRUE(program.WaitUntilReady());
  HWND tool_window = program.tool_window();
  // 2024 (what a second start sends first) has no handling of its own: the default answer 0.
  DWORD_PTR answer = 1;
  ASSERT_TRUE(SendMessageTimeoutW(tool_window, 2024, 101, 0, SMTO_NORMAL, 5000, &answer));
  EXPECT_EQ(answer, 0u);
  EXPECT_FALSE(IsWindowVisible(tool_window));
  // 2025 (the updater is done) shows the hidden window.
  SendMessageTimeoutW(tool_window, 2025, 0, 0, SMTO_NORMAL, 5000, &answer);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(tool_window) != FALSE; }, 5000));
  // Minimising hides it into the tray, task-bar entry and all.
  SendMessageTimeoutW(tool_window, WM_SYSCOMMAND, SC_MINIMIZE, 0, SMTO_NORMAL, 5000, &answer);
  EXPECT_TRUE(WaitUntil(
      [&] { return !IsWindowVisible(tool_window) && !IsWindowVisible(program.application()); },
      5000));
  SendMessageTimeoutW(tool_window, 2025, 0, 0, SMTO_NORMAL, 5000, &answer);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(tool_window) != FALSE; }, 5000));
  EXPECT_FALSE(IsIconic(tool_window));
}

// The shell forgets its icons when it starts again and announces itself with "TaskbarCreated".
TEST_F(TovanelProgram, TrayIconComesBackWhenTheTaskBarIsRecreated) {
  TovanelProcess program(folder);
  ASSERT_TRUE(program.WaitUntilReady());
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = program.tray();
  icon.uID = kTrayIconId;
  // Modifying an icon succeeds only while the shell holds it.
  ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &icon));
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &icon));
  ASSERT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &icon));
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(program.tray(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0,
                      SMTO_NORMAL, 5000, &answer);
  EXPECT_TRUE(WaitUntil([&] { return Shell_NotifyIconW(NIM_MODIFY, &icon) != FALSE; }, 5000));
}

TEST_F(TovanelProgram, ExitFromTheTrayMenuSavesEverythingThoughNeverShown) {
  TovanelProcess program(folder);
  ASSERT_TRUE(program.WaitUntilReady());
  // The right button opens the tray menu; the last item is "退出程序".
  ShellMouse(program.tray(), WM_RBUTTONDOWN);
  HWND menu = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (menu = FindWindowW(L"#32768", nullptr)) != nullptr; }, 5000));
  PostMessageW(menu, WM_KEYDOWN, VK_UP, 0);  // from nothing selected, up wraps to the last item
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(program.WaitForExit(20000), std::optional<DWORD>(0));

  EXPECT_FALSE(IsWindow(program.tool_window()));
  EXPECT_EQ(folder.ReadFile("cb1.txt"), "\xcf\xc2\xd2\xbb\xd2\xb3\r\n");  // 下一页 in GBK
  EXPECT_TRUE(folder.Exists("cb2.txt"));
  EXPECT_EQ(folder.ReadFile("cb2.txt"), "");
  int lines = 0;
  auto keys = ConfigKeys(folder.ReadFile("tovan.ini"), &lines);
  EXPECT_EQ(lines, 16);
  EXPECT_EQ(keys, (std::map<std::string, std::string>{
                      {"cb1", "下一页"}, {"cb2", "上一页"}, {"hk1", ""}, {"hk2", ""}, {"hk3", ""},
                      {"ie", "0"}, {"s1", ""}, {"s2", ""}, {"s3", ""}, {"s4", ""}, {"fixed", "0"},
                      {"keephistory", "0"}, {"find", "0"}, {"fgonly", "0"}, {"alllabels", "0"},
                      {"relnext", "0"}}));
}

// The picture the tool window's lamp shows (0 active, 1 paused), read from the property the
// picture buttons carry; -1 before the window has shown one.
int LampPicture(HWND tool_window) {
  struct Search {
    HWND found = nullptr;
  } search;
  EnumChildWindows(
      tool_window,
      [](HWND child, LPARAM p) -> BOOL {
        wchar_t text[32] = {};
        GetWindowTextW(child, text, 32);
        if (std::wstring_view(text) != L"激活与暂停热键") return TRUE;
        reinterpret_cast<Search*>(p)->found = child;
        return FALSE;
      },
      LPARAM(&search));
  return search.found ? int(INT_PTR(GetPropW(search.found, app::kGlyphProperty))) - 1 : -1;
}

// A real key press of the pause hotkey takes the page-turn keys away from the program and the
// next one gives them back.
TEST_F(TovanelProgram, PauseHotkeyWithdrawsAndRestoresThePageTurnKeys) {
  folder.WriteFile("tovan.ini", "[config]\r\nhk1=Shift+F9\r\nhk3=Ctrl+F9\r\n");
  TovanelProcess program(folder);
  ASSERT_TRUE(program.WaitUntilReady());
  HWND tool_window = program.tool_window();
  PostMessageW(tool_window, 2025, 0, 0);  // shown, so that a Wine window can hold the X focus
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(tool_window) != FALSE; }, 5000));
  auto next_key_free = [] {
    bool free = RegisterHotKey(nullptr, 0x5002, MOD_SHIFT, VK_F9);
    if (free) UnregisterHotKey(nullptr, 0x5002);
    return free;
  };
  ASSERT_FALSE(next_key_free());
  ASSERT_TRUE(PressKeysWithFocusOn(tool_window, "ctrl+F9"));
  EXPECT_TRUE(WaitUntil(next_key_free, 5000)) << "paused: the next-page key is free";
  ASSERT_TRUE(PressKeysWithFocusOn(tool_window, "ctrl+F9"));
  // The probe above holds the key for a moment, so it must not run while the program registers
  // the key again: first wait for the lamp, which shows the active picture (0) after that.
  EXPECT_TRUE(WaitUntil([&] { return LampPicture(tool_window) == 0; }, 5000)) << "lamp active";
  EXPECT_FALSE(next_key_free()) << "active again";
}

TEST_F(TovanelProgram, SettingsSurviveARestartAndHotkeysWorkWhileHidden) {
  WinCodePage gbk;
  folder.WriteFile("tovan.ini", gbk.Utf8ToAnsi("[config]\r\ncb1=后页\r\nhk3=Ctrl+Alt+F11\r\n"
                                               "ie=2\r\ns1=bbs\r\nfind=1\r\nkeephistory=1\r\n"));
  folder.WriteFile("cb2.txt", gbk.Utf8ToAnsi("前页\r\nb\r\nA\r\n"));
  {
    TovanelProcess program(folder);
    ASSERT_TRUE(program.WaitUntilReady());
    // Registered at start-up, before any showing: this process cannot take the combination.
    EXPECT_FALSE(RegisterHotKey(nullptr, 0x5001, MOD_CONTROL | MOD_ALT, VK_F11));
    UnregisterHotKey(nullptr, 0x5001);
    PostMessageW(program.tool_window(), WM_CLOSE, 0, 0);
    ASSERT_EQ(program.WaitForExit(20000), std::optional<DWORD>(0));
  }
  int lines = 0;
  auto keys = ConfigKeys(folder.ReadFile("tovan.ini"), &lines);
  EXPECT_EQ(keys["cb1"], "后页");
  EXPECT_EQ(keys["hk3"], "Ctrl+Alt+F11");
  EXPECT_EQ(keys["ie"], "2");
  EXPECT_EQ(keys["s1"], "bbs");
  EXPECT_EQ(keys["find"], "1");
  EXPECT_EQ(keys["keephistory"], "1");
  // The list was sorted when it was read, and is written back in that order.
  EXPECT_EQ(gbk.AnsiToUtf8(folder.ReadFile("cb2.txt")), "A\r\nb\r\n前页\r\n");
  // Once the program has ended, the combination is free again.
  EXPECT_TRUE(RegisterHotKey(nullptr, 0x5001, MOD_CONTROL | MOD_ALT, VK_F11));
  UnregisterHotKey(nullptr, 0x5001);
}

}  // namespace
}  // namespace tovanel::testing
