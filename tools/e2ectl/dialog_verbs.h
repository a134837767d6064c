#pragma once
#include <windows.h>

namespace tovanel::e2ectl {

// e2ectl panel-menu CLASS N [MS]: opens the right-click menu of the link panel in the window as
// the keyboard does (Shift+F10) and chooses its item N: from the top for N > 0 (1 is the first),
// from the bottom for N < 0 (-1 is the last). Posted, so a box or dialog the command opens does
// not hold e2ectl. `panel` is the link panel window.
int RunPanelMenuVerb(HWND panel, int item, DWORD ms);

// e2ectl savedlg CLASS PATH TYPE [MS]: waits for a file dialog of the process that owns the
// window, chooses its file type TYPE (from 1), types PATH as the file name and presses Save.
int RunSaveDialogVerb(HWND owner, const wchar_t* path, int type, DWORD ms);

}  // namespace tovanel::e2ectl
