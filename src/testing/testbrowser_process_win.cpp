/*
 * Starts testbrowser.exe in a process of its own, with its log, working folder and captured output
 * inside a TempFolder, then waits for its first visible top-level window and raises it. Tests read
 * the log by polling: LogLines splits the file into complete lines, and WaitForLog and CountLog
 * match lines by their leading verb. Both give up once LogLostALine sees the exit code for an
 * unlogged line. If starting fails, pid_ stays 0 and top_window_ null, so ready() is false and
 * Raise does nothing. folder_ is declared first, so it is destroyed last and removed only after
 * the destructor has ended the process.
 */
#include "testing/testbrowser_process_win.h"

#include <algorithm>

#include "base/codepage_win.h"
#include "settings/program_folder_win.h"

namespace tovanel::testing {

namespace {

// The test browser's exit code when it could not write a line of its log
// (kExitEventNotLogged in tools/testbrowser/event_log.h).
constexpr DWORD kBrowserLostALogLine = 5;

// Keeps a path with spaces as one command-line argument.
std::wstring Quoted(const std::wstring& text) {
  return L"\"" + text + L"\"";
}

struct Search {
  DWORD pid;
  std::vector<HWND> windows;
};

// EnumWindows callback over every top-level window; it keeps the visible ones of the wanted
// process in the order EnumWindows reports them, and returning TRUE continues the enumeration.
BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == search->pid && IsWindowVisible(window)) search->windows.push_back(window);
  return TRUE;
}

std::vector<HWND> VisibleTopLevelWindows(DWORD pid) {
  Search search{pid, {}};
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.windows;
}

}  // namespace

// Goes two folders up from the program folder; for example "C:\src\build\debug\" with
// "story/a.html" becomes "C:\src\tests\data\pages\story\a.html" once slashes are turned into
// backslashes and GetFullPathNameW folds away the ".." parts.
std::string TestPagePath(std::string_view relative) {
  std::wstring path = Widen(ProgramFolder()) + L"..\\..\\tests\\data\\pages\\" + Widen(relative);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  wchar_t full[MAX_PATH];
  DWORD n = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
  return Narrow(std::wstring_view(full, n));
}

TestBrowserProcess::TestBrowserProcess(TestBrowserOptions options) {
  std::wstring exe = Widen(ProgramFolder()) + L"testbrowser.exe";
  // If the copy under another name fails, the constructor returns with no process, so ready()
  // stays false.
  if (!options.exe_name.empty()) {
    std::wstring copy = Widen(folder_.PathOf(options.exe_name));
    if (!CopyFileW(exe.c_str(), copy.c_str(), FALSE)) return;
    exe = copy;
  }
  // The quoted executable comes first because the child reads the whole string as its argument
  // list, including its own name.
  std::wstring command =
      Quoted(exe) + L" --layout " + Widen(options.layout) + L" --log " + Quoted(Widen(LogPath()));
  if (options.hang_ms) command += L" --hang-ms " + std::to_wstring(options.hang_ms);
  if (options.hang_after_calls)
    command += L" --hang-after-calls " + std::to_wstring(options.hang_after_calls);
  if (!options.base_url.empty()) command += L" --base-url " + Quoted(Widen(options.base_url));
  for (const std::string& page : options.pages) command += L" " + Quoted(Widen(page));

  // What it says (a line it could not log, say) is kept for the test to show.
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  // Inheritable so the child can write to it through its standard handles. The sharing flags let
  // Output() read the file while the child still has it open. If the file cannot be made, the
  // child starts without inherited handles and keeps its own.
  UniqueHandle output(CreateFileW(Widen(folder_.PathOf("testbrowser.out")).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  if (output) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output.get();
  }
  PROCESS_INFORMATION info = {};
  // command.data() is passed because CreateProcessW may write into the command-line buffer. The
  // child runs in the temporary folder, so relative files it writes end up there.
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, output ? TRUE : FALSE, 0,
                      nullptr, Widen(folder_.Path()).c_str(), &startup, &info))
    return;
  CloseHandle(info.hThread);
  process_.Reset(info.hProcess);
  pid_ = info.dwProcessId;
  // Waits up to 15 s for the child to be idle, then polls at most 300 times 50 ms for a visible
  // window. The loop stops early once the process has exited.
  WaitForInputIdle(process_.get(), 15000);
  for (int i = 0; i < 300 && !top_window_; ++i) {
    std::vector<HWND> windows = VisibleTopLevelWindows(pid_);
    if (!windows.empty()) top_window_ = windows.front();
    if (!top_window_) Sleep(50);
    if (WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0) break;  // it gave up
  }
  Raise();
}

TestBrowserProcess::~TestBrowserProcess() {
  if (!process_) return;
  // Ends the process outright and waits up to 10 s, so that the removal of the folder that follows
  // does not meet files still held open.
  TerminateProcess(process_.get(), 0);
  WaitForSingleObject(process_.get(), 10000);
}

// True when `window` is above every other visible top-level window of its class.
static bool TopmostOfItsClass(HWND window) {
  wchar_t own[128] = {}, other[128] = {};
  GetClassNameW(window, own, 128);
  // Walks top-level windows from the top of the Z-order down. Reaching `window` before any visible
  // window of the same class (compared without regard to case) means it is above all of them.
  // Hidden windows of that class are not counted.
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == window) return true;
    if (!IsWindowVisible(w)) continue;
    GetClassNameW(w, other, 128);
    if (lstrcmpiW(own, other) == 0) return false;
  }
  return false;
}

void TestBrowserProcess::Raise() const {
  if (!pid_) return;
  std::vector<HWND> windows = VisibleTopLevelWindows(pid_);
  if (windows.empty()) return;
  // From the last to the first, so that the first ends up on top, as the program had them.
  // Wine may still restack a window whose mapping it has just learnt of from the X server, so
  // raise again until the first one is seen on top (bounded).
  const DWORD start = GetTickCount();
  // Repeats for up to 5 s; the unsigned subtraction keeps the elapsed time right even if the tick
  // count wraps.
  do {
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
      SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (TopmostOfItsClass(windows.front())) return;
    Sleep(20);
  } while (GetTickCount() - start < 5000);
}

// Only an ended process counts: a running one, one that ended with another code, or one never
// started all give false.
bool TestBrowserProcess::LogLostALine() const {
  DWORD code = 0;
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0 &&
         GetExitCodeProcess(process_.get(), &code) && code == kBrowserLostALogLine;
}

std::vector<std::string> TestBrowserProcess::LogLines() const {
  std::string text = folder_.ReadFile("events.log");
  std::vector<std::string> lines;
  // Splits on "\n", drops the "\r" of CRLF endings and skips empty lines.
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) break;  // not written to its end yet
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool TestBrowserProcess::WaitForLog(std::string_view verb, std::string_view address_end, DWORD ms,
                                    int times) const {
  const std::string prefix = std::string(verb) + " ";
  DWORD start = GetTickCount();
  for (;;) {
    if (LogLostALine()) return false;
    int found = 0;
    for (const std::string& line : LogLines()) {
      if (line.compare(0, prefix.size(), prefix) == 0 && line.size() >= address_end.size() &&
          line.compare(line.size() - address_end.size(), address_end.size(), address_end) == 0 &&
          ++found >= times)
        return true;
    }
    // Checked after the scan, so even with `ms` = 0 the log is looked at once.
    if (GetTickCount() - start >= ms) return false;
    Sleep(25);
  }
}

int TestBrowserProcess::CountLog(std::string_view verb) const {
  if (LogLostALine()) return -1;
  // The trailing space keeps the verb "click" from also counting lines that begin "clicked".
  const std::string prefix = std::string(verb) + " ";
  int count = 0;
  for (const std::string& line : LogLines())
    if (line.compare(0, prefix.size(), prefix) == 0) ++count;
  return count;
}

}  // namespace tovanel::testing
