#include "app/shell_open_win.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "base/codepage_win.h"

namespace tovanel::app {

bool WinShellOpen::Open(std::string_view program, std::string_view target) {
  std::wstring wide_target = Widen(target);
  HINSTANCE result;
  if (program.empty()) {
    result = ShellExecuteW(nullptr, L"open", wide_target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  } else {
    // The address is one argument, quoted as a command line wants it.
    std::wstring arguments = L"\"" + wide_target + L"\"";
    result = ShellExecuteW(nullptr, L"open", Widen(program).c_str(), arguments.c_str(), nullptr,
                           SW_SHOWNORMAL);
  }
  // ShellExecute reports success as a value above 32.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace tovanel::app
