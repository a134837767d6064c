#pragma once
#include <optional>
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
  // Only for measuring and showing text; never for text that is stored.
  virtual std::string Utf8ToAnsi(std::string_view utf8) const = 0;
  // The ANSI bytes of `utf8` that read back as exactly the same text, or nullopt when some
  // character has none: neither the default character nor a look-alike stands in for it (the
  // platform maps, for example, "ā" to "a" in code page 1252 and "¥" to "\" in code page 932
  // unless told not to). Text that is not valid UTF-8 has none either.
  virtual std::optional<std::string> Utf8ToAnsiExact(std::string_view utf8) const = 0;
};

}  // namespace tovanel
