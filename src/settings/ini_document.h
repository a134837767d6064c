#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"
#include "base/file_encoding.h"

namespace tovanel {

// An INI file as bytes, read the way the platform's profile functions read it and rewritten
// without disturbing what this program does not own.
//
// Reading (as GetPrivateProfileString does):
//  - lines end at CR LF, a lone CR or a lone LF; blanks around each line are ignored;
//  - "[name]" starts a section (the name is what lies between "[" and the first "]", without
//    blanks at its ends); lines before the first section belong to none;
//  - "name=value" holds a key; blanks around the name and before the value are ignored;
//    a line without "=" names a key that has no value, which reads as absent;
//  - section and key names are compared without regard to letter case; only the first section
//    of a name is searched and the first key of a name in it counts;
//  - a value wrapped in a pair of equal quotes (' or ") loses them; names and values end at a
//    NUL byte; a value is cut to its first 2047 bytes;
//  - a file that starts with the UTF-8 byte order mark holds UTF-8 rather than ANSI text.
// Comment lines (";...") are just lines that name no key of ours.
//
// Writing keeps every line byte for byte except the one key line it replaces; a new key goes
// after the last non-blank line of its section, a new section at the end of the file. The
// values written must be in the file's encoding (see file_encoding.h); ConvertToUtf8 turns an
// ANSI file into UTF-8 first when a value needs it.
class IniDocument {
 public:
  static constexpr size_t kMaxValueBytes = 2047;

  IniDocument() = default;
  explicit IniDocument(std::string_view bytes);

  // The value's bytes, or nullopt when the key is absent.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // Stores `value` so that Read gives it back: the value ends at its first line break or NUL,
  // and is wrapped in quotes when it has blanks at an end or is itself wrapped in quotes.
  void Write(std::string_view section, std::string_view key, std::string_view value);

  std::string Bytes() const;
  // True when the file carries the UTF-8 byte order mark: its values are UTF-8 text.
  bool IsUtf8() const { return !bom_.empty(); }
  FileEncoding encoding() const { return IsUtf8() ? FileEncoding::kUtf8 : FileEncoding::kAnsi; }
  // Re-encodes every line of an ANSI file from the code page to UTF-8 and marks the file with
  // the byte order mark, so that it reads as the same text; a UTF-8 file stays as it is. The
  // mark gets a line of its own when a section header would share it.
  void ConvertToUtf8(const CodePage& code_page);

 private:
  struct Line {
    std::string content;  // without the line end
    std::string end;      // "\r\n", "\n", "\r" or "" for a last line without one
  };
  // The first section header line of that name, or npos.
  size_t FindSection(std::string_view section) const;
  // The first line of the section's key of that name, or npos.
  size_t FindKey(size_t header, std::string_view key) const;
  // The line after which a new key of the section goes.
  size_t LastLineOfSection(size_t header) const;
  void InsertLine(size_t after, std::string content);

  std::string bom_;
  std::vector<Line> lines_;
};

}  // namespace tovanel
