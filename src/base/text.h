#pragma once
#include <string>
#include <string_view>

// Text helpers shared by every area. Inside the program text is UTF-8; the platform boundary
// converts to and from UTF-16 (Win32 W functions) or the ANSI code page (files shared with users).
namespace tovanel {

// Folds only the letters A to Z; every other byte (UTF-8 sequences of Chinese text included)
// stays as it is. This is the program's one notion of "ignoring case".
std::string AsciiLower(std::string_view text);
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreAsciiCase(std::string_view text, std::string_view prefix);

// Removes from both ends every character whose code is 32 or less (blanks, tabs, line ends and
// the other control characters).
std::string_view TrimControlAndBlank(std::string_view text);

// UTF-8 <-> UTF-16. Malformed UTF-8 becomes U+FFFD; unpaired surrogates likewise.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace tovanel
