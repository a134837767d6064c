#include "app/single_instance_win.h"

namespace tovanel::app {

UniqueHandle ClaimFirstInstance() {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, kInstanceMutexName);
  bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  UniqueHandle held(mutex);
  if (existed) held.Reset();
  return held;
}

void HandOverToRunningInstance() {
  HWND running = FindWindowW(kToolWindowClass, nullptr);
  if (!running) return;
  // The running instance answers at once; a hung one must not keep this process alive forever.
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(running, kSecondStartMessage, 101, 0, SMTO_ABORTIFHUNG, 10000, &answer);
  ShowWindow(running, SW_SHOWNORMAL);
  SetForegroundWindow(running);
  // Wine does not raise a window on activation.
  BringWindowToTop(running);
}

}  // namespace tovanel::app
