/*
 * Starts a copy of tovanel.exe in a test's own folder, then finds that process's windows by class
 * to tell when it is ready and to drive it. The destructor ends the program: a WM_CLOSE to its
 * tool window first, then termination. A failed copy or start leaves the process information
 * zeroed, which started() and every wait check. Free helpers poll a condition, save a window's
 * on-screen pixels as a BMP and pick the folder for test artefacts.
 */
#include "app_process_win.h"

#include <vector>

#include "base/codepage_win.h"
#include "settings/program_folder_win.h"

namespace tovanel::testing {

// The condition is checked before the deadline, so one that already holds returns true without
// sleeping.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeout_ms) {
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  while (!condition()) {
    if (GetTickCount64() >= end) return false;
    Sleep(50);
  }
  return true;
}

TovanelProcess::TovanelProcess(const TempFolder& folder) {
  std::wstring target = Widen(folder.PathOf("tovanel.exe"));
  // A second start runs the copy already there.
  if (!folder.Exists("tovanel.exe") &&
      !CopyFileW((Widen(ProgramFolder()) + L"tovanel.exe").c_str(), target.c_str(), TRUE))
    return;
  // The path is quoted so that spaces in it stay one argument; CreateProcessW may write into this
  // buffer, so it gets mutable data().
  std::wstring command = L"\"" + target + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(target.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      Widen(folder.Path()).c_str(), &startup, &process_))
    process_ = {};
}

TovanelProcess::~TovanelProcess() {
  if (!started()) return;
  // A zero timeout only polls: nullopt means the program still runs.
  if (!WaitForExit(0)) {
    if (HWND window = tool_window()) PostMessageW(window, WM_CLOSE, 0, 0);
    if (!WaitForExit(10000)) {
      // The exit code 99 marks a forced end; the wait lets the process finish before its handles
      // are closed.
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, 5000);
    }
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

bool TovanelProcess::WaitUntilReady(DWORD timeout_ms) {
  // The windows exist once creation is under way; it has ended (settings loaded, hotkeys
  // registered) when the program first waits for input in its message loop.
  return started() &&
         WaitUntil([this] { return tool_window() && tray() && application(); }, timeout_ms) &&
         WaitForInputIdle(process_.hProcess, timeout_ms) == 0;
}

std::optional<DWORD> TovanelProcess::WaitForExit(DWORD timeout_ms) {
  if (!started() || WaitForSingleObject(process_.hProcess, timeout_ms) != WAIT_OBJECT_0)
    return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

HWND TovanelProcess::WindowOfClass(const wchar_t* window_class) const {
  struct Search {
    DWORD pid;
    const wchar_t* window_class;
    HWND found;
  } search{process_.dwProcessId, window_class, nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        wchar_t name[64];
        // Only top-level windows are enumerated; a class name longer than 63 characters is cut and
        // never matches.
        if (pid == s->pid && GetClassNameW(window, name, 64) && lstrcmpW(name, s->window_class) == 0) {
          s->found = window;
          // Returning FALSE stops the enumeration at the first match.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool SaveWindowPicture(HWND window, const std::wstring& path) {
  RECT r{};
  if (!GetWindowRect(window, &r)) return false;
  int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A positive height gives bottom-up rows, the order a BMP file stores.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Copies from the screen, so whatever covers the window is captured with it.
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);
  // Rows are padded to 4 bytes: width 10 gives 30 bytes, rounded up to a stride of 32.
  DWORD stride = DWORD((width * 3 + 3) & ~3), size = stride * DWORD(height);
  BITMAPFILEHEADER file{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) + size,
                        0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  bool saved = false;
  HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out != INVALID_HANDLE_VALUE && bits) {
    DWORD written = 0;
    saved = WriteFile(out, &file, sizeof file, &written, nullptr) &&
            WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr) &&
            WriteFile(out, bits, size, &written, nullptr);
  }
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return saved;
}

std::wstring TestOutputFolder() {
  wchar_t configured[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"TOVANEL_TEST_OUTPUT", configured, MAX_PATH);
  std::wstring folder;
  // A value of MAX_PATH or longer does not fit the buffer, so the default folder is used instead.
  if (n > 0 && n < MAX_PATH) {
    folder.assign(configured, n);
    if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  } else {
    std::wstring exe_folder =
        Widen(ProgramFolder());  // ...\build\windows\ -> ...\build\test-output\.
    exe_folder.pop_back();
    folder = exe_folder.substr(0, exe_folder.find_last_of(L"\\/") + 1) + L"test-output\\";
  }
  // Creates only the last folder level; if the folder already exists, the call fails and the path
  // is still returned.
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

}  // namespace tovanel::testing
