/*
 * Tests WinMessageBox by reading the real dialog while it is open. Before Show, each test sets a
 * thread timer; it fires inside the box's modal loop and enumerates this thread's windows for a
 * visible "#32770" dialog. The dialog's caption, static texts, buttons and icon go into the shared
 * seen record, and then the first or last button is clicked. seen is reset before every Show.
 */
#include "base/message_box_win.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/codepage_win.h"

namespace tovanel {
namespace {

// What the message box showed, read from its dialog while it was open.
struct SeenDialog {
  bool found = false;
  std::wstring caption;
  std::vector<std::wstring> texts;    // visible static texts
  std::vector<std::wstring> buttons;  // visible buttons
  bool icon = false;                  // a visible static holding an icon
  HWND first_button = nullptr;
  HWND last_button = nullptr;
  bool press_last = false;  // the last button instead of the first
};
// It is global because the Windows callbacks receive no context (LPARAM is 0).
SeenDialog seen;

BOOL CALLBACK ReadChild(HWND child, LPARAM) {
  // Hidden children are skipped, so only what the user sees is recorded.
  if (!IsWindowVisible(child)) return TRUE;
  wchar_t class_name[64] = {}, text[512] = {};
  GetClassNameW(child, class_name, 64);
  GetWindowTextW(child, text, 512);
  const LONG style = GetWindowLongW(child, GWL_STYLE);
  if (lstrcmpiW(class_name, L"Button") == 0) {
    seen.buttons.push_back(text);
    if (!seen.first_button) seen.first_button = child;
    seen.last_button = child;
  }
  if (lstrcmpiW(class_name, L"Static") == 0) {
    // An icon static counts only if it actually holds an icon.
    if ((style & SS_TYPEMASK) == SS_ICON) {
      if (SendMessageW(child, STM_GETICON, 0, 0)) seen.icon = true;
    } else if (text[0]) {
      seen.texts.push_back(text);
    }
  }
  return TRUE;
}

BOOL CALLBACK FindDialog(HWND window, LPARAM) {
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  // Returning TRUE moves on to the next window; the FALSE at the end stops after the first dialog.
  if (lstrcmpW(class_name, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  seen.found = true;
  wchar_t caption[128] = {};
  GetWindowTextW(window, caption, 128);
  seen.caption = caption;
  EnumChildWindows(window, ReadChild, 0);
  // The click is posted, not sent, so the modal loop handles it after the enumeration has
  // finished.
  if (HWND button = seen.press_last ? seen.last_button : seen.first_button)
    PostMessageW(button, BM_CLICK, 0, 0);
  return FALSE;
}

// Runs inside the message box's own modal loop.
void CALLBACK InspectAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, 0);
  // Until the dialog appears, the timer fires again every 100 ms.
  if (seen.found) KillTimer(nullptr, timer);
}

TEST(WinMessageBox, ANoticeHasItsCaptionTextAndOnlyAnOkButton) {
  seen = {};
  UINT_PTR timer = SetTimer(nullptr, 0, 100, InspectAndClose);
  WinMessageBox box;
  auto answer = box.Show("设置成功!", "提示", MessageBoxPort::Buttons::kOk,
                         MessageBoxPort::Icon::kNone);
  // If the dialog was never found, this stops the timer.
  KillTimer(nullptr, timer);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(answer, MessageBoxPort::Answer::kOk);
  EXPECT_EQ(seen.caption, L"提示");
  EXPECT_EQ(seen.texts, std::vector<std::wstring>{L"设置成功!"});
  EXPECT_EQ(seen.buttons.size(), 1u);
  EXPECT_FALSE(seen.icon);
}

TEST(WinMessageBox, AWarningQuestionHasYesAndNoAndAnIcon) {
  seen = {};
  UINT_PTR timer = SetTimer(nullptr, 0, 100, InspectAndClose);
  WinMessageBox box;
  auto answer = box.Show("确定?", "警告", MessageBoxPort::Buttons::kYesNo,
                         MessageBoxPort::Icon::kWarning);
  KillTimer(nullptr, timer);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(answer, MessageBoxPort::Answer::kYes);  // the first button
  EXPECT_EQ(seen.caption, L"警告");
  EXPECT_EQ(seen.buttons.size(), 2u);
  EXPECT_TRUE(seen.icon);
}

TEST(WinMessageBox, AConfirmationHasOkAndCancelAndReportsEither) {
  for (bool cancel : {false, true}) {
    seen = {};
    // With press_last set, the last button (Cancel) is clicked instead of OK.
    seen.press_last = cancel;
    UINT_PTR timer = SetTimer(nullptr, 0, 100, InspectAndClose);
    WinMessageBox box;
    auto answer = box.Show("确认要移除吗？", "警告", MessageBoxPort::Buttons::kOkCancel,
                           MessageBoxPort::Icon::kWarning);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.buttons.size(), 2u);
    EXPECT_EQ(answer, cancel ? MessageBoxPort::Answer::kCancel : MessageBoxPort::Answer::kOk);
  }
}

}  // namespace
}  // namespace tovanel
