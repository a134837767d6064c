#include "base/codepage_win.h"

#include <windows.h>

#include "base/text.h"

namespace tovanel {

std::wstring Widen(std::string_view utf8) {
  std::u16string u16 = Utf8ToUtf16(utf8);
  return std::wstring(u16.begin(), u16.end());
}

std::string Narrow(std::wstring_view wide) {
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

std::string WinCodePage::AnsiToUtf8(std::string_view ansi) const {
  if (ansi.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), nullptr, 0);
  std::wstring wide(size_t(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), wide.data(), n);
  return Narrow(wide);
}

std::string WinCodePage::Utf8ToAnsi(std::string_view utf8) const {
  if (utf8.empty()) return {};
  std::wstring wide = Widen(utf8);
  int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::optional<std::string> WinCodePage::Utf8ToAnsiExact(std::string_view utf8) const {
  if (utf8.empty()) return std::string();
  const std::wstring wide = Widen(utf8);
  // Malformed UTF-8 came through as U+FFFD: it has no exact form in any code page.
  if (Narrow(wide) != utf8) return std::nullopt;
  // Without WC_NO_BEST_FIT_CHARS the conversion quietly puts a look-alike in place of a
  // character the code page lacks ("a" for "ā" in 1252, "\" for "¥" in 932). The flag and the
  // used-default report are refused when the ANSI code page is UTF-8 itself (the "Use Unicode
  // UTF-8" option of Windows 10 and later sets 65001); every text converts exactly there.
  const UINT acp = GetACP();
  const bool unicode_acp = acp == CP_UTF8 || acp == CP_UTF7;
  const DWORD flags = unicode_acp ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL used_default = FALSE;
  BOOL* used_default_out = unicode_acp ? nullptr : &used_default;
  const int n = WideCharToMultiByte(CP_ACP, flags, wide.data(), int(wide.size()), nullptr, 0,
                                    nullptr, used_default_out);
  if (n <= 0 || used_default) return std::nullopt;
  std::string ansi(size_t(n), '\0');
  if (WideCharToMultiByte(CP_ACP, flags, wide.data(), int(wide.size()), ansi.data(), n, nullptr,
                          used_default_out) != n ||
      used_default)
    return std::nullopt;
  // Only bytes that convert back to the very same text count, so no mapping that is not one to
  // one ("〜" and "～" share a code in 932) slips through, whatever the flags report.
  const int back = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), n, nullptr, 0);
  if (back != int(wide.size())) return std::nullopt;
  std::wstring round_trip(size_t(back), L'\0');
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), n, round_trip.data(), back);
  if (round_trip != wide) return std::nullopt;
  return ansi;
}

}  // namespace tovanel
