#pragma once
#include "base/codepage.h"

namespace tovanel {

// The ANSI code page of the running system (CP_ACP).
class WinCodePage final : public CodePage {
 public:
  std::string AnsiToUtf8(std::string_view ansi) const override;
  std::string Utf8ToAnsi(std::string_view utf8) const override;
  std::optional<std::string> Utf8ToAnsiExact(std::string_view utf8) const override;
};

// UTF-8 <-> wide strings at the Win32 boundary.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace tovanel
