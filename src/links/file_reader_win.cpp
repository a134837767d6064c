/*
 * Reads at most max_bytes from the start of a file in 16 KiB chunks and returns the bytes read
 * before end of file, or std::nullopt when the open or any read fails.
 */
#include "links/file_reader_win.h"

#include <windows.h>

#include <algorithm>

#include "base/codepage_win.h"
#include "base/unique_handle_win.h"

namespace tovanel::links {

std::optional<std::string> WinFileReader::ReadStart(std::string_view path, size_t max_bytes) const {
  UniqueHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[16 * 1024];
  // With max_bytes 0 the loop never runs and an empty string is returned.
  while (bytes.size() < max_bytes) {
    // Each read asks for the smaller of the buffer and what remains, so the total never exceeds
    // max_bytes: for 20000, 16384 bytes and then 3616.
    const DWORD want = DWORD(std::min(sizeof buffer, max_bytes - bytes.size()));
    DWORD got = 0;
    if (!::ReadFile(file.get(), buffer, want, &got, nullptr)) return std::nullopt;
    // Zero bytes means end of file, so a shorter file returns fewer bytes.
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

}  // namespace tovanel::links
