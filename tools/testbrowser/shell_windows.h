#pragma once
#include <windows.h>
#include <exdisp.h>

#include <memory>
#include <string>

namespace tovanel::testbrowser {

// A browser window's entry in the system's shell windows list (IShellWindows), as Internet
// Explorer below version 7 keeps one: registered with the window, told each new address,
// revoked when it goes.
//
// Under Wine 8 the list's server (explorer.exe) accepts Register but keeps no object, and
// answers get_Count, Item and FindWindowSW with E_NOTIMPL, so nothing can be found through it
// there; on Windows the entry is complete.
class ShellWindowsEntry {
 public:
  // Null when the list cannot be reached or refuses the window.
  static std::unique_ptr<ShellWindowsEntry> Register(IDispatch* browser, HWND top);
  ~ShellWindowsEntry();
  void Navigated(const std::string& address);

 private:
  ShellWindowsEntry(IShellWindows* list, LONG cookie) : list_(list), cookie_(cookie) {}
  IShellWindows* list_;
  LONG cookie_;
};

}  // namespace tovanel::testbrowser
