/*
 * Builds a top-level test window holding a "before" button, a LinkPanel and an "after" button, and
 * records the panel's navigation requests. PumpUntil runs messages through the dialog manager, so
 * Tab and Shift+Tab move focus between the three as in the tool window. The free functions put
 * real keyboard and mouse events into system input with SendInput. These reach the host only
 * because the constructor makes it the foreground window. RunE2ectl starts the helper tool with
 * its output sent to a temporary file and keeps pumping this thread's messages until it ends, so
 * the tool's requests to the panel get answered.
 */
#include "app_link_panel_host_win.h"

#include "base/codepage_win.h"
#include "testing/temp_folder_win.h"

namespace tovanel::testing {
namespace {

constexpr const wchar_t* kHostClass = L"TovanelLinkPanelTestHost";

bool RegisterHostClass() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kHostClass;
  // Registering twice fails with ERROR_CLASS_ALREADY_EXISTS; that counts as success, so each host
  // after the first in one process still gets its window.
  return RegisterClassW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

std::wstring ExeFolder() {
  wchar_t exe[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path(exe, n);
  // The result keeps the trailing separator. If there is no separator, npos + 1 wraps to 0 and the
  // folder is empty.
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

bool Send(std::vector<INPUT> inputs) {
  // SendInput returns how many events it inserted, so any shortfall reports false.
  return SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

INPUT MouseInput(DWORD flags, DWORD data = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  in.mi.mouseData = data;
  return in;
}

}  // namespace

LinkPanelHost::LinkPanelHost(int width, int height, int screen_x, int screen_y) {
  if (!RegisterHostClass()) return;
  const int button_height = 24;
  // Extra height of two 24-pixel button rows, one above the panel and one below it.
  RECT frame{0, 0, width, height + 2 * button_height};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  // Turns the client rectangle into a window rectangle; left and top become negative. Adding them
  // to the origin puts the client's top-left, and so the "before" button, at screen_x, screen_y.
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
  POINT origin{screen_x, screen_y};
  window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kHostClass, L"链接面板测试", style,
                            origin.x + frame.left, origin.y + frame.top, frame.right - frame.left,
                            frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
  if (!window_) return;
  auto button = [this](const wchar_t* text, int y, int w) {
    return CreateWindowExW(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, y, w, 24,
                           window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  };
  before_ = button(L"before", 0, width);
  if (!panel.Create(window_, 100)) return;
  // Placing the panel right after "before" in z-order, with "after" created later, gives the Tab
  // order before → panel → after that the keyboard test walks.
  SetWindowPos(panel.hwnd(), before_, 0, button_height, width, height, SWP_NOACTIVATE);
  after_ = button(L"after", button_height + height, width);
  // Each request is copied into navigations, which the tests inspect afterwards.
  panel.on_before_navigate = [this](const app::NavigationRequest& request) {
    navigations.push_back(request);
  };
  ShowWindow(window_, SW_SHOW);
  // Synthetic input goes to the foreground window, so the host is raised. Focus starts on
  // "before", the state the keyboard test asserts first.
  SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  BringWindowToTop(window_);
  SetForegroundWindow(window_);
  SetFocus(before_);
  UpdateWindow(window_);
}

LinkPanelHost::~LinkPanelHost() {
  if (window_) DestroyWindow(window_);
}

// Drains the whole queue before each check, so a condition that already holds still lets queued
// messages run once. Between checks it sleeps until input arrives or the time runs out.
bool LinkPanelHost::PumpUntil(const std::function<bool()>& done, DWORD timeout_ms) {
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // The dialog manager consumes the messages it handles, such as Tab, so these skip the
      // ordinary translate and dispatch.
      if (window_ && IsDialogMessageW(window_, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(end - now), QS_ALLINPUT);
  }
}

// No dialog handling is needed here; messages are dispatched only so the other process's calls
// into this thread's windows are served while waiting.
bool LinkPanelHost::PumpUntilEnded(HANDLE process, DWORD timeout_ms) {
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // A zero wait just tests whether the process has already ended.
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return false;
    // Wakes on whichever comes first: the process ending, new input in the queue, or the deadline.
    MsgWaitForMultipleObjects(1, &process, FALSE, DWORD(end - now), QS_ALLINPUT);
  }
}

engine::ComPtr<IAccessible> LinkPanelHost::Accessible() const {
  engine::ComPtr<IAccessible> accessible;
  // Asks for the client object; on failure the pointer stays empty and the caller's ASSERT catches
  // it.
  AccessibleObjectFromWindow(panel.hwnd(), DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                             accessible.OutVoid());
  return accessible;
}

// Shift is pressed and released around each key on its own, so a list such as {{VK_DOWN},
// {VK_RETURN}} never leaves Shift held between keys.
bool PressKeys(std::initializer_list<Key> keys) {
  std::vector<INPUT> inputs;
  for (const Key& key : keys) {
    if (key.shift) inputs.push_back(KeyInput(VK_SHIFT, false));
    inputs.push_back(KeyInput(key.vk, false));
    inputs.push_back(KeyInput(key.vk, true));
    if (key.shift) inputs.push_back(KeyInput(VK_SHIFT, true));
  }
  return Send(inputs);
}

bool MovePointerTo(POINT screen) {
  return SetCursorPos(screen.x, screen.y) != FALSE;
}

bool ClickAt(POINT screen) {
  return MovePointerTo(screen) &&
         Send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
}

bool TurnWheel(int delta) {
  // mouseData is unsigned but read as signed for wheel events, so a negative delta such as -120
  // passes through the cast intact.
  return Send({MouseInput(MOUSEEVENTF_WHEEL, DWORD(delta))});
}

std::optional<ToolRun> RunE2ectl(LinkPanelHost& host, const std::wstring& arguments) {
  TempFolder folder;
  const std::wstring output_path = Widen(folder.PathOf("out.txt"));
  // The file handle must be inheritable, and CreateProcessW is called with inheritance on, so the
  // child can write its stdout and stderr there.
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE output =
      CreateFileW(output_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inheritable, CREATE_ALWAYS, 0, nullptr);
  if (output == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::wstring exe = ExeFolder() + L"e2ectl.exe";
  // The exe path is quoted so a folder with spaces stays one argument. The command string is
  // non-const because CreateProcessW needs a writable buffer.
  std::wstring command = L"\"" + exe + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  // The parent's copy of the handle is closed at once; the child holds its own inherited copy.
  CloseHandle(output);
  if (!started) return std::nullopt;
  std::optional<ToolRun> run;
  // Uses the 20-second default. A tool that has not ended by then is killed with code 99, and the
  // result stays nullopt.
  if (host.PumpUntilEnded(process.hProcess)) {
    run.emplace();
    GetExitCodeProcess(process.hProcess, &run->exit_code);
    // Read only after the process has ended, so everything it wrote is in the file before the
    // temporary folder goes away on return.
    run->output = folder.ReadFile("out.txt");
  } else {
    TerminateProcess(process.hProcess, 99);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

std::optional<std::string> ClipboardText() {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::string> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = Narrow(chars);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

RECT AccessibleLocation(IAccessible* accessible, long child) {
  VARIANT id;
  id.vt = VT_I4;
  id.lVal = child;
  long left = 0, top = 0, width = 0, height = 0;
  // Any result other than S_OK, including S_FALSE, gives the all-zero rectangle.
  if (accessible->accLocation(&left, &top, &width, &height, id) != S_OK) return {};
  return {left, top, left + width, top + height};
}

}  // namespace tovanel::testing
