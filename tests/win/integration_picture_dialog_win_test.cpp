/*
 * Drives the picture file dialog from a thread timer that fires inside the dialog's own modal
 * loop. Every 100 ms, Drive finds the visible dialog among this thread's windows and finds its
 * preview control and list view. It selects the test file by name, then samples the centre pixel
 * of the preview. Once the preview shows the picture's colour, or after about five seconds, it
 * fills in the path and presses OK, or presses Cancel. State lives in the global `run` because
 * timer callbacks receive no context, so each test resets it first.
 */
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/codepage_win.h"
#include "integration/picture_dialog_win.h"
#include "testing/jpeg_samples.h"
#include "testing/temp_folder_win.h"

// The picture dialog driven as a user would: the picture file is selected in the list (the
// preview shows it), then its name is confirmed.
namespace tovanel::integration {
namespace {

// `ticks` counts timer calls at 100 ms each. preview_colour is kept only for the failure message.
struct Run {
  std::wstring folder, name;
  HWND dialog = nullptr;
  HWND preview = nullptr;
  bool selected = false;
  bool preview_shown = false;
  std::uint32_t preview_colour = 0;
  int ticks = 0;
  bool cancel = false;
};
Run run;

BOOL CALLBACK FindOpenDialog(HWND window, LPARAM) {
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  // "#32770" is the class of standard dialogs. The first visible one found is taken, and returning
  // FALSE stops the enumeration.
  if (lstrcmpW(class_name, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  run.dialog = window;
  return FALSE;
}

BOOL CALLBACK FindParts(HWND child, LPARAM) {
  wchar_t class_name[32] = {};
  GetClassNameW(child, class_name, 32);
  // The preview is found by its control id. It is looked up on every tick, as the list may fill
  // later than the dialog appears.
  if (GetDlgCtrlID(child) == kPicturePreviewId) run.preview = child;
  if (!run.selected && lstrcmpW(class_name, L"SysListView32") == 0) {
    LVFINDINFOW find{};
    find.flags = LVFI_STRING;
    find.psz = run.name.c_str();
    // A start index of -1 searches from the first item. LVFI_STRING without LVFI_PARTIAL asks for
    // the whole name. When the file is not listed yet, the search is repeated on the next tick
    // until selected is set.
    int item = int(SendMessageW(child, LVM_FINDITEMW, WPARAM(-1), LPARAM(&find)));
    if (item >= 0) {
      LVITEMW state{};
      state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
      SendMessageW(child, LVM_SETITEMSTATE, WPARAM(item), LPARAM(&state));
      run.selected = true;
    }
  }
  return TRUE;
}

void Confirm() {
  if (run.cancel) {
    PostMessageW(run.dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  // The full path goes into both the cmb13 combo box and the edt1 edit control, since a file
  // dialog may use either for the file name.
  SetDlgItemTextW(run.dialog, cmb13, (run.folder + run.name).c_str());
  SetDlgItemTextW(run.dialog, edt1, (run.folder + run.name).c_str());
  // Posted as a click on OK would arrive, including the button's handle, so the dialog closes from
  // its own loop.
  PostMessageW(run.dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               LPARAM(GetDlgItem(run.dialog, IDOK)));
}

// Runs inside the dialog's modal loop.
void CALLBACK Drive(HWND, UINT, UINT_PTR timer, DWORD) {
  ++run.ticks;
  // Until the dialog is open, the tick does nothing more.
  if (!run.dialog) EnumThreadWindows(GetCurrentThreadId(), FindOpenDialog, 0);
  if (!run.dialog) return;
  EnumChildWindows(run.dialog, FindParts, 0);
  if (run.preview && run.selected) {
    RECT area{};
    GetClientRect(run.preview, &area);
    HDC dc = GetDC(run.preview);
    const COLORREF pixel = GetPixel(dc, area.right / 2, area.bottom / 2);
    ReleaseDC(run.preview, dc);
    // A COLORREF keeps red in its low byte. It is repacked as 0xRRGGBB to match the colour written
    // into the JPEG.
    run.preview_colour = GetRValue(pixel) << 16 | GetGValue(pixel) << 8 | GetBValue(pixel);
    // Each channel must be within 24 of 0xC02060, the colour the test's JPEG is painted with, to
    // allow for JPEG and scaling changes.
    run.preview_shown = std::abs(int(GetRValue(pixel)) - 0xC0) < 24 &&
                        std::abs(int(GetGValue(pixel)) - 0x20) < 24 &&
                        std::abs(int(GetBValue(pixel)) - 0x60) < 24;
  }
  // Confirm once the preview shows the picture, or after five seconds whatever it shows.
  if (run.preview_shown || run.ticks > 50) {
    // The timer is killed before confirming, so the dialog is answered only once.
    KillTimer(nullptr, timer);
    Confirm();
  }
}

TEST(PictureDialog, ShowsAPreviewAndGivesTheChosenPath) {
  testing::TempFolder temp;
  // Chinese characters and a space in the name exercise the conversion between the narrow path and
  // the wide one the dialog uses.
  const std::string name = "红色 图片.jpg";
  temp.WriteFile(name, testing::EncodeJpeg({.width = 64, .height = 32, .colour = [](int, int) {
                                              return 0xC02060u;
                                            }}));
  run = {};
  run.folder = Widen(temp.Path());
  run.name = Widen(name);
  // The dialog opens in the current folder when no other is given.
  wchar_t previous[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, previous);
  SetCurrentDirectoryW(run.folder.c_str());
  // A timer with no window calls Drive from whichever message loop runs on this thread, here the
  // dialog's.
  UINT_PTR timer = SetTimer(nullptr, 0, 100, Drive);
  std::optional<std::string> chosen = ChoosePictureFile(nullptr);
  KillTimer(nullptr, timer);
  SetCurrentDirectoryW(previous);

  ASSERT_TRUE(run.dialog);
  EXPECT_TRUE(run.preview) << "no preview box";
  EXPECT_TRUE(run.selected) << "the file was not in the list";
  EXPECT_TRUE(run.preview_shown) << std::hex << "the preview showed " << run.preview_colour;
  ASSERT_TRUE(chosen);
  // The narrow path returned must equal the one the temporary folder reports for the file.
  EXPECT_EQ(*chosen, temp.PathOf(name));
}

TEST(PictureDialog, CancelGivesNothing) {
  run = {};
  run.cancel = true;
  // Already past 50, so the first tick that finds the dialog cancels at once.
  run.ticks = 100;  // no preview to wait for
  UINT_PTR timer = SetTimer(nullptr, 0, 100, Drive);
  std::optional<std::string> chosen = ChoosePictureFile(nullptr);
  KillTimer(nullptr, timer);
  ASSERT_TRUE(run.dialog);
  EXPECT_FALSE(chosen);
}

}  // namespace
}  // namespace tovanel::integration
