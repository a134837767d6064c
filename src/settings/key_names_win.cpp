#include "settings/key_names_win.h"

#include <windows.h>

#include "base/codepage_win.h"

namespace tovanel {

std::string WinKeyNames::NameOfKey(std::uint8_t virtual_key) const {
  // The scan code goes into bits 16-23 of the key-message parameter GetKeyNameText takes; the
  // extended-key bit stays clear. A key without a scan code has no name.
  UINT scan_code = MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC);
  if (scan_code == 0) return {};
  wchar_t name[256];
  int length = GetKeyNameTextW(LONG(scan_code << 16), name, int(std::size(name)));
  if (length <= 0) return {};
  return Narrow(std::wstring_view(name, size_t(length)));
}

}  // namespace tovanel
