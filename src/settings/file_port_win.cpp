#include "settings/file_port_win.h"

#include <windows.h>

#include "base/codepage_win.h"

namespace tovanel {

namespace {

// Owns one file handle.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Close(); }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  bool Close() {
    if (!valid()) return true;
    bool ok = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE handle_;
};

bool WriteWhole(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : DWORD(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// A name beside the target that no other writer of the same file uses at the same moment.
std::wstring TemporaryNameFor(const std::wstring& target) {
  static LONG counter = 0;
  wchar_t suffix[48];
  wsprintfW(suffix, L".%lx-%lx.tmp", GetCurrentProcessId(), InterlockedIncrement(&counter));
  return target + suffix;
}

}  // namespace

FilePort::ReadResult WinFilePort::ReadAll(const std::string& path) const {
  FileHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    DWORD error = GetLastError();
    bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {missing ? ReadStatus::kMissing : ReadStatus::kUnreadable, {}};
  }
  ReadResult result{ReadStatus::kRead, {}};
  char buffer[16384];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr))
      return {ReadStatus::kUnreadable, {}};
    if (got == 0) break;
    result.bytes.append(buffer, got);
  }
  return result;
}

bool WinFilePort::WriteAllAtomically(const std::string& path, std::string_view bytes) {
  const std::wstring target = Widen(path);
  // A read-only file is one the user does not want written, as a direct write would find. A
  // replace would go through it on some systems (Wine), so it is checked here.
  DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  const std::wstring temporary = TemporaryNameFor(target);
  FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  bool ok = WriteWhole(file.get(), bytes) && FlushFileBuffers(file.get());
  ok = file.Close() && ok;
  ok = ok && MoveFileExW(temporary.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileW(temporary.c_str());
  return ok;
}

}  // namespace tovanel
