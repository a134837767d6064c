#pragma once
#include <string>
#include <string_view>

namespace tovanel {

// Port: the system's ANSI code page (GBK on the target systems). The files the program shares
// with users and other programs are bytes in that code page; the program works in UTF-8.
class CodePage {
 public:
  virtual ~CodePage() = default;
  virtual std::string AnsiToUtf8(std::string_view ansi) const = 0;
  // Characters the code page cannot hold become '?', as the platform's own conversion does.
  virtual std::string Utf8ToAnsi(std::string_view utf8) const = 0;
};

}  // namespace tovanel
