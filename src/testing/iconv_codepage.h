#pragma once
#include <string>

#include "base/codepage.h"

namespace tovanel::testing {

// The native tests' stand-in for the system ANSI code page: GBK (code page 936) through iconv.
class IconvCodePage final : public CodePage {
 public:
  explicit IconvCodePage(std::string charset = "GBK") : charset_(std::move(charset)) {}
  std::string AnsiToUtf8(std::string_view ansi) const override;
  std::string Utf8ToAnsi(std::string_view utf8) const override;

 private:
  std::string charset_;
};

}  // namespace tovanel::testing
