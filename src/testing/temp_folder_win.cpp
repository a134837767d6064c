/*
 * Backs TempFolder with Win32 calls. The constructor makes a newly named folder under the
 * temporary path and keeps its UTF-8 form, ending in a backslash, as the one member all helpers
 * build on. The file helpers append a name to that path and widen it for the wide-character API.
 * The destructor removes the whole tree, deepest entries first.
 */
#include "testing/temp_folder_win.h"

#include <windows.h>

#include <algorithm>

#include "base/codepage_win.h"

namespace tovanel::testing {

namespace {

// Expects `folder` to end in a backslash, since "*" and entry names are appended to it directly.
// Attributes are reset before each delete because DeleteFileW and RemoveDirectoryW refuse
// read-only entries. Subfolders are emptied recursively before the folder itself goes. Failures
// are ignored, so an entry that stays locked is left behind along with its parents.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = found.cFileName;
      // Every listing holds these two entries, and recursing into them would climb out of the tree
      // or loop forever.
      if (name == L"." || name == L"..") continue;
      std::wstring path = folder + name;
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path + L"\\");
      else
        DeleteFileW(path.c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryW(folder.c_str());
}

}  // namespace

TempFolder::TempFolder() {
  wchar_t base[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, base);
  // Process-wide count, so two folders made by one process in the same tick still get different
  // names: process 0x1a4 at tick 0x5f3e making its third folder gets "tovanel-test-1a4-5f3e-3\".
  static LONG counter = 0;
  wchar_t name[64];
  wsprintfW(name, L"tovanel-test-%lx-%lx-%lx\\", GetCurrentProcessId(), GetTickCount(),
            InterlockedIncrement(&counter));
  std::wstring folder = std::wstring(base) + name;
  // The result is not checked; if the folder was not made, the helpers below return empty or false
  // on their own.
  CreateDirectoryW(folder.c_str(), nullptr);
  path_ = Narrow(folder);
}

TempFolder::~TempFolder() {
  RemoveTree(Widen(path_));
}

void TempFolder::WriteFile(const std::string& name, const std::string& bytes) const {
  HANDLE file = CreateFileW(Widen(PathOf(name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // A failed or short write is not reported to the caller.
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::string TempFolder::ReadFile(const std::string& name) const {
  // Sharing everything: the file may be another process's log, which it appends to at any
  // moment; a reader that shared reading only would refuse that writer while it reads.
  HANDLE file = CreateFileW(Widen(PathOf(name)).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  // Stops on a read error or on a zero-byte read at the end of the file; after an error, whatever
  // was read so far is returned.
  while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
    bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

bool TempFolder::Exists(const std::string& name) const {
  return GetFileAttributesW(Widen(PathOf(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> TempFolder::Entries() const {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((Widen(path_) + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Narrow(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // Sorted so that tests can compare listings without depending on the order FindNextFileW returns
  // entries.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tovanel::testing
