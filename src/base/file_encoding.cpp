/*
 * Tells a file's encoding by its byte order mark, turns its text into UTF-8, and chooses one
 * encoding for all the texts of a file to be written.
 */
#include "base/file_encoding.h"

#include <optional>

#include "base/text.h"

namespace tovanel {

FileEncoding EncodingOfFile(std::string_view bytes) {
  return bytes.starts_with(kUtf8ByteOrderMark) ? FileEncoding::kUtf8 : FileEncoding::kAnsi;
}

std::string_view TextOfFile(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  return bytes;
}

std::string_view FilePreamble(FileEncoding encoding) {
  return encoding == FileEncoding::kUtf8 ? kUtf8ByteOrderMark : std::string_view();
}

std::string FileTextToUtf8(std::string_view text, FileEncoding encoding,
                           const CodePage& code_page) {
  if (encoding == FileEncoding::kAnsi) return code_page.AnsiToUtf8(text);
  // The round trip through UTF-16 is what turns bytes that are not UTF-8 into U+FFFD.
  return Utf16ToUtf8(Utf8ToUtf16(text));
}

EncodedTexts EncodeFileTexts(std::span<const std::string> utf8_texts, const CodePage& code_page) {
  EncodedTexts encoded;
  encoded.texts.reserve(utf8_texts.size());
  for (const std::string& text : utf8_texts) {
    std::optional<std::string> ansi = code_page.Utf8ToAnsiExact(text);
    // One text without an exact ANSI form sends the whole file to UTF-8: the ANSI texts converted
    // so far are discarded, and every text is taken unchanged.
    if (!ansi) {
      encoded.encoding = FileEncoding::kUtf8;
      encoded.texts.assign(utf8_texts.begin(), utf8_texts.end());
      return encoded;
    }
    encoded.texts.push_back(std::move(*ansi));
  }
  return encoded;
}

std::string_view HtmlCharsetDeclaration(FileEncoding encoding) {
  return encoding == FileEncoding::kUtf8 ? "<meta charset=\"utf-8\">" : std::string_view();
}

}  // namespace tovanel
