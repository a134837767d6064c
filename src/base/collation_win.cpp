/*
 * Orders UTF-8 texts as the user's locale does, without regard to case.
 */
#include "base/collation_win.h"

#include <windows.h>

#include "base/codepage_win.h"

namespace tovanel {

int WinCollation::Compare(std::string_view a, std::string_view b) const {
  std::wstring wa = Widen(a), wb = Widen(b);
  int r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wa.data(), int(wa.size()),
                         wb.data(), int(wb.size()));
  // CompareStringW answers 1, 2 or 3; subtracting CSTR_EQUAL gives -1, 0 or 1.
  return r == 0 ? 0 : r - CSTR_EQUAL;
}

}  // namespace tovanel
