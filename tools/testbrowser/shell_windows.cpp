/*
 * Keeps a browser window listed in the system shell windows list for as long as the entry lives.
 * Register creates the list object, registers the browser under its top window's handle and keeps
 * the returned cookie; Navigated reports each new address and marks the window active; the
 * destructor revokes the cookie and releases the list.
 */
#include "shell_windows.h"

#include "com_support.h"

namespace tovanel::testbrowser {

std::unique_ptr<ShellWindowsEntry> ShellWindowsEntry::Register(IDispatch* browser, HWND top) {
  // {9BA05972-F6A8-11CF-A442-00A0C90A8F39}
  static const CLSID kShellWindows = {
      0x9ba05972, 0xf6a8, 0x11cf, {0xa4, 0x42, 0x00, 0xa0, 0xc9, 0x0a, 0x8f, 0x39}};
  IShellWindows* list = nullptr;
  if (FAILED(CoCreateInstance(kShellWindows, nullptr, CLSCTX_ALL, __uuidof(IShellWindows),
                              reinterpret_cast<void**>(&list))))
    return nullptr;
  LONG cookie = 0;
  // Window handles fit in 32 bits, which is what the list stores.
  if (FAILED(list->Register(browser, LONG(reinterpret_cast<LONG_PTR>(top)), SWC_BROWSER,
                            &cookie))) {
    // No entry exists to own the list after a refusal, so its reference is released here.
    list->Release();
    return nullptr;
  }
  return std::unique_ptr<ShellWindowsEntry>(new ShellWindowsEntry(list, cookie));
}

ShellWindowsEntry::~ShellWindowsEntry() {
  list_->Revoke(cookie_);
  list_->Release();
}

void ShellWindowsEntry::Navigated(const std::string& address) {
  VARIANT location;
  VariantInit(&location);
  V_VT(&location) = VT_BSTR;
  V_BSTR(&location) = MakeBstr(address);
  list_->OnNavigate(cookie_, &location);
  // VariantClear frees the BSTR made by MakeBstr.
  VariantClear(&location);
  list_->OnActivated(cookie_, VARIANT_TRUE);
}

}  // namespace tovanel::testbrowser
