// testupdater: the stand-in for "upgrade.exe" in the Wine tests and the end-to-end tier. It
// records how it was started and then does what the environment asks of it, as the real
// updater might:
//
//   TESTUPDATER_LOG         the log file (default: testupdater.log beside the executable)
//   TESTUPDATER_SEND_2025   "1": send message 2025 to the window whose handle (decimal) is the
//                           first argument, as the updater does to show the program again
//   TESTUPDATER_LEAVE_COPY  leave "upgrade1.exe" beside the executable: a copy of itself with
//                           this text appended, for the program to swap in at its exit
//   TESTUPDATER_LASTUPDATE  write this date as "lastupdate" into the "upgrade.ini" beside it
//
// The log gets one record per run, written in one piece so a reader never sees half of it:
//   start <the command line exactly as given>
//   folder <the working folder>
//   argc <number of arguments after the program's name>
//   arg <each argument>
//   sent 2025 <the window's answer> | send 2025 failed
//   left upgrade1.exe | leave upgrade1.exe failed
//   lastupdate <date>
//   done
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

std::string Utf8(const std::wstring& w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::wstring Environment(const wchar_t* name) {
  wchar_t value[4096] = {};
  DWORD n = GetEnvironmentVariableW(name, value, 4096);
  return n > 0 && n < 4096 ? std::wstring(value, n) : std::wstring();
}

std::wstring OwnPath() {
  wchar_t path[32768] = {};
  GetModuleFileNameW(nullptr, path, 32768);
  return path;
}

std::wstring FolderOf(const std::wstring& path) {
  return path.substr(0, path.rfind(L'\\') + 1);
}

void Append(const std::wstring& log, const std::string& record) {
  HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, record.data(), DWORD(record.size()), &written, nullptr);
  FlushFileBuffers(file);
  CloseHandle(file);
}

bool LeaveCopy(const std::wstring& own, const std::wstring& marker) {
  const std::wstring copy = FolderOf(own) + L"upgrade1.exe";
  if (!CopyFileW(own.c_str(), copy.c_str(), FALSE)) return false;
  HANDLE file = CreateFileW(copy.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::string text = Utf8(marker);
  DWORD written = 0;
  bool ok =
      WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
  return CloseHandle(file) && ok;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::wstring own = OwnPath();
  std::wstring log = Environment(L"TESTUPDATER_LOG");
  if (log.empty()) log = FolderOf(own) + L"testupdater.log";

  std::string record = "start " + Utf8(GetCommandLineW()) + "\r\n";
  wchar_t folder[32768] = {};
  GetCurrentDirectoryW(32768, folder);
  record += "folder " + Utf8(folder) + "\r\n";
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  record += "argc " + std::to_string(argc > 0 ? argc - 1 : 0) + "\r\n";
  for (int i = 1; i < argc; ++i) record += "arg " + Utf8(argv[i]) + "\r\n";

  if (Environment(L"TESTUPDATER_SEND_2025") == L"1") {
    HWND window = argc > 1 ? reinterpret_cast<HWND>(std::wcstoull(argv[1], nullptr, 10)) : nullptr;
    DWORD_PTR answer = 0;
    if (window && SendMessageTimeoutW(window, 2025, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer))
      record += "sent 2025 " + std::to_string(answer) + "\r\n";
    else
      record += "send 2025 failed\r\n";
  }
  if (std::wstring marker = Environment(L"TESTUPDATER_LEAVE_COPY"); !marker.empty())
    record += LeaveCopy(own, marker) ? "left upgrade1.exe\r\n" : "leave upgrade1.exe failed\r\n";
  if (std::wstring date = Environment(L"TESTUPDATER_LASTUPDATE"); !date.empty()) {
    const std::wstring ini = FolderOf(own) + L"upgrade.ini";
    if (WritePrivateProfileStringW(L"config", L"lastupdate", date.c_str(), ini.c_str()))
      record += "lastupdate " + Utf8(date) + "\r\n";
  }
  if (argv) LocalFree(argv);
  record += "done\r\n";
  Append(log, record);
  return 0;
}
