#include <windows.h>

// Program entry. The tool window, tray icon and hotkeys are wired up here as they land; until
// then the executable only states what it is.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  MessageBoxW(nullptr, L"Tovanel 1.3: page-turning tool window not built yet.", L"Tovanel",
              MB_OK);
  return 0;
}
