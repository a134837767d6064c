#pragma once
#include <string>

#include "base/codepage.h"

namespace tovanel::testing {

// The native tests' stand-in for the system ANSI code page, through iconv: GBK (code page 936)
// unless another charset is named ("CP1252", "CP932": glibc's tables of the Windows code
// pages, including their one-way mappings such as "¥" to "\" in CP932).
class IconvCodePage final : public CodePage {
 public:
  explicit IconvCodePage(std::string charset = "GBK") : charset_(std::move(charset)) {}
  std::string AnsiToUtf8(std::string_view ansi) const override;
  std::string Utf8ToAnsi(std::string_view utf8) const override;
  std::optional<std::string> Utf8ToAnsiExact(std::string_view utf8) const override;

 private:
  std::string charset_;
};

}  // namespace tovanel::testing
