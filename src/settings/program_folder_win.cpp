#include "settings/program_folder_win.h"

#include <windows.h>

#include "base/codepage_win.h"
#include "settings/program_folder.h"

namespace tovanel {

std::string ExecutablePath() {
  // GetModuleFileNameW cuts the path silently when the buffer is too small: grow until it fits.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return Narrow(buffer);
    }
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::string ProgramFolder() {
  return ProgramFolderOf(ExecutablePath());
}

}  // namespace tovanel
