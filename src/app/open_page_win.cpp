#include "app/open_page_win.h"

#include <windows.h>
#include <shellapi.h>

#include "base/codepage_win.h"

namespace tovanel::app {

void OpenPage(std::string_view address) {
  // The shell hands the address to the user's browser (a file path to its program); the answer
  // is not looked at: a failure shows nothing.
  ShellExecuteW(nullptr, L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace tovanel::app
