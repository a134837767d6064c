/*
 * Carries out the file-system port with wide-character Windows calls, widening each UTF-8 path
 * first.
 */
#include "integration/file_system_win.h"

#include <windows.h>

#include "base/codepage_win.h"

namespace tovanel::integration {

bool WinFileSystem::FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  // A failed lookup and a folder both count as absent.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool WinFileSystem::CopyReplacing(const std::string& from, const std::string& to) {
  // FALSE lets the copy overwrite an existing target.
  return CopyFileW(Widen(from).c_str(), Widen(to).c_str(), FALSE) != 0;
}

bool WinFileSystem::RemoveFile(const std::string& path) {
  return DeleteFileW(Widen(path).c_str()) != 0;
}

}  // namespace tovanel::integration
