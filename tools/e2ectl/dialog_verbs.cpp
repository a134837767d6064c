// Menus and file dialogs of another process, driven the way a keyboard user drives them.
//
// Wine keeps menu handles per process (GetMenuItemCount on another process's menu fails), so a
// menu item is reached by its position with the arrow keys rather than found by its text. The
// keys are posted to the menu's own window: the menu's modal loop reads them from its thread's
// queue like typed ones. Up from no selection starts at the last item, so counting from the end
// does not depend on which items above are greyed.
#include "dialog_verbs.h"

#include <dlgs.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace tovanel::e2ectl {
namespace {

struct WindowSearch {
  DWORD pid = 0;
  const wchar_t* window_class = nullptr;
  int needed_control = 0;  // a child control ID the window must have (0: any)
  HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM p) {
  auto* search = reinterpret_cast<WindowSearch*>(p);
  wchar_t cls[32] = {};
  GetClassNameW(window, cls, 32);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != search->pid || lstrcmpW(cls, search->window_class) != 0 || !IsWindowVisible(window))
    return TRUE;
  if (search->needed_control && !GetDlgItem(window, search->needed_control)) return TRUE;
  search->found = window;
  return FALSE;
}

// Waits for a visible top-level window of the class in the process of `of`.
HWND WaitForWindowOf(HWND of, const wchar_t* window_class, int needed_control, DWORD ms) {
  WindowSearch search;
  GetWindowThreadProcessId(of, &search.pid);
  search.window_class = window_class;
  search.needed_control = needed_control;
  const DWORD start = GetTickCount();
  while (EnumWindows(MatchWindow, LPARAM(&search)), !search.found) {
    if (GetTickCount() - start > ms) return nullptr;
    Sleep(20);
  }
  return search.found;
}

void PostKey(HWND window, WPARAM key) {
  PostMessageW(window, WM_KEYDOWN, key, 1);
  PostMessageW(window, WM_KEYUP, key, LPARAM(0xC0000001));
}

}  // namespace

int RunPanelMenuVerb(HWND panel, int item, DWORD ms) {
  if (item == 0) {
    std::fprintf(stderr, "e2ectl: menu items count from 1 (or from -1 at the bottom)\n");
    return 2;
  }
  // The keyboard's request: no point, the menu opens at the focused entry.
  if (!PostMessageW(panel, WM_CONTEXTMENU, WPARAM(panel), LPARAM(-1))) return 1;
  HWND menu = WaitForWindowOf(panel, L"#32768", 0, ms);
  if (!menu) {
    std::fprintf(stderr, "e2ectl: no menu opened\n");
    return 1;
  }
  for (int i = 0; i < std::abs(item); ++i) PostKey(menu, item > 0 ? VK_DOWN : VK_UP);
  PostKey(menu, VK_RETURN);
  return 0;
}

int RunSaveDialogVerb(HWND owner, const wchar_t* path, int type, DWORD ms) {
  // The file dialog: a dialog with the file type box (cmb1), unlike a message box.
  HWND dialog = WaitForWindowOf(owner, L"#32770", cmb1, ms);
  if (!dialog) {
    std::fprintf(stderr, "e2ectl: no file dialog\n");
    return 1;
  }
  HWND types = GetDlgItem(dialog, cmb1);
  if (type >= 1) {
    if (SendMessageW(types, CB_SETCURSEL, WPARAM(type - 1), 0) == CB_ERR) {
      std::fprintf(stderr, "e2ectl: the dialog has no file type %d\n", type);
      return 1;
    }
    // CB_SETCURSEL does not notify; the dialog learns of the choice as from a user's pick, which
    // ends with both notices (Wine's dialog acts on the second, CBN_SELENDOK).
    for (WORD notice : {WORD(CBN_SELCHANGE), WORD(CBN_SELENDOK)})
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notice), LPARAM(types));
  }
  // The file name box: an edit inside a combo box (cmb13) on newer dialogs, an edit (edt1) on
  // older ones.
  HWND name = GetDlgItem(dialog, cmb13);
  if (!name) name = GetDlgItem(dialog, edt1);
  if (!name || !SendMessageW(name, WM_SETTEXT, 0, LPARAM(path))) {
    std::fprintf(stderr, "e2ectl: no file name box\n");
    return 1;
  }
  return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                      LPARAM(GetDlgItem(dialog, IDOK)))
             ? 0
             : 1;
}

}  // namespace tovanel::e2ectl
