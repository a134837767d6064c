#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"

// The text form of the files the program writes for users and other programs: the settings
// file, the label lists and the script page of the IE menu entry.
//
// Older copies of the program, other programs and people read them in the system's ANSI code
// page, so a file stays in it whenever that code page holds every character the file says: a
// GBK file on a Chinese system comes out exactly as it always has. When it cannot (the Chinese
// default labels on a Western system, a Korean label on a Chinese one) the whole file is
// written as UTF-8 behind the UTF-8 byte order mark, which is how every reader of the program
// tells the two apart. A "?" or a look-alike in place of a character the user gave is never
// written: it would come back as a different label, filter or path.
namespace tovanel {

enum class FileEncoding {
  kAnsi,  // the system's ANSI code page, no mark
  kUtf8,  // UTF-8 behind the byte order mark
};

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Reading: a file that starts with the byte order mark holds UTF-8, any other ANSI text.
FileEncoding EncodingOfFile(std::string_view bytes);
// The file's text: its bytes without the byte order mark.
std::string_view TextOfFile(std::string_view bytes);
// What a file in that encoding starts with: the byte order mark, or nothing.
std::string_view FilePreamble(FileEncoding encoding);

// Text from a file in that encoding, as UTF-8. In a UTF-8 file, bytes that are not UTF-8 become
// U+FFFD, as undecodable ANSI bytes do through the code page.
std::string FileTextToUtf8(std::string_view text, FileEncoding encoding, const CodePage& code_page);

// The texts that one file will hold, in the encoding chosen for all of them.
struct EncodedTexts {
  FileEncoding encoding = FileEncoding::kAnsi;
  std::vector<std::string> texts;  // in that encoding, in the order given
};

// Writing: every text in the ANSI code page when each one converts to it exactly (see
// CodePage::Utf8ToAnsiExact), otherwise every text unchanged as UTF-8 for a file that starts
// with FilePreamble(kUtf8). Text the file holds besides these (lines the program does not own)
// must follow the same choice.
EncodedTexts EncodeFileTexts(std::span<const std::string> utf8_texts, const CodePage& code_page);

// A web page written in UTF-8 also declares it in its head, so that a reader that goes by the
// page's own declaration rather than its first bytes takes it as UTF-8 too: the element to put
// there, or nothing for a page in the ANSI code page (which browsers assume by default).
std::string_view HtmlCharsetDeclaration(FileEncoding encoding);

}  // namespace tovanel
