/*
 * Byte-level decoders for the blocks a drag offers. Integers and UTF-16 code units are assembled
 * by hand from little-endian bytes, after size checks that keep every read inside the block. 8-bit
 * text goes through the given code page and 16-bit text through Utf16ToUtf8, so every result is
 * UTF-8.
 */
#include "links/drop_payloads.h"

#include <cstdint>

#include "base/text.h"

namespace tovanel::links {
namespace {

constexpr size_t kNameOffset = 76;  // 4 (cItems) + 72 (the descriptor's fields before cFileName)
constexpr size_t kMaxPath = 260;

// Little-endian: bytes 01 00 00 00 give 1. The caller must make sure at + 4 lies within the block.
uint32_t ReadUint32(std::string_view block, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value |= uint32_t(static_cast<unsigned char>(block[at + i])) << (8 * i);
  return value;
}

// Bytes 41 00 give u'A'; the caller must make sure both bytes lie within the block.
char16_t ReadChar16(std::string_view block, size_t at) {
  return char16_t(static_cast<unsigned char>(block[at]) |
                  (static_cast<unsigned char>(block[at + 1]) << 8));
}

// 16-bit characters from `at` up to a NUL or `end` (exclusive); `ended` tells whether a NUL
// was found.
std::u16string Read16Until(std::string_view block, size_t at, size_t end, bool& ended) {
  std::u16string out;
  ended = false;
  // Runs while both bytes of a unit lie before `end`; an odd last byte is ignored.
  for (; at + 1 < end; at += 2) {
    char16_t c = ReadChar16(block, at);
    if (c == 0) {
      ended = true;
      return out;
    }
    out += c;
  }
  return out;
}

// Counts every byte that is not a continuation byte (10xxxxxx), which is one per character:
// "héllo" is 6 bytes and 5 characters.
size_t Utf8Length(std::string_view text) {
  size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// Splits on CR, LF or CRLF, a CRLF counting as one break, and adds no empty line after a final
// break: "a\r\n\r\nb" gives "a", "", "b".
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      ++end;
    pos = end + 1;
  }
  return lines;
}

}  // namespace

std::string_view TextBeforeNul(std::string_view block) {
  // find gives npos when there is no NUL, and substr(0, npos) is the whole block.
  return block.substr(0, block.find('\0'));
}

std::optional<std::string> FileGroupDescriptorName(std::string_view block, const CodePage& ansi) {
  // Needs 336 bytes; a count of 0 means no first file.
  if (block.size() < kNameOffset + kMaxPath || ReadUint32(block, 0) == 0) return std::nullopt;
  return ansi.AnsiToUtf8(TextBeforeNul(block.substr(kNameOffset, kMaxPath)));
}

std::optional<std::string> FileGroupDescriptorNameW(std::string_view block) {
  if (block.size() < kNameOffset + 2 * kMaxPath || ReadUint32(block, 0) == 0) return std::nullopt;
  bool ended = false;
  // `ended` is not checked, so a name filling all 260 units with no NUL is taken whole.
  return Utf16ToUtf8(Read16Until(block, kNameOffset, kNameOffset + 2 * kMaxPath, ended));
}

std::optional<std::string> TitleFromName(std::string_view utf8_name) {
  size_t length = Utf8Length(utf8_name);
  if (length < 4) return std::nullopt;
  // Cut before the fourth character from the end.
  size_t cut = utf8_name.size();
  // Walks back over four lead bytes: "ab.url" is cut to "ab". A name of exactly four characters,
  // such as ".url", gives an empty title rather than std::nullopt.
  for (size_t dropped = 0; dropped < 4;) {
    --cut;
    if ((static_cast<unsigned char>(utf8_name[cut]) & 0xC0) != 0x80) ++dropped;
  }
  return std::string(utf8_name.substr(0, cut));
}

std::optional<std::string> FileContentsAddress(std::string_view block, const CodePage& ansi) {
  std::string_view text = TextBeforeNul(block);
  // "[InternetShortcut]\r\nURL=" is 18 + 2 + 4 = 24 characters. A text of exactly 24 gives an
  // empty address, not std::nullopt.
  if (text.size() < kFileContentsAddressAt) return std::nullopt;
  std::string_view address = text.substr(kFileContentsAddressAt, kFileContentsAddressMax);
  // The shortcut's further lines ("IDList=", other sections) are not part of the address.
  address = address.substr(0, address.find_first_of("\r\n"));
  return ansi.AnsiToUtf8(address);
}

std::vector<std::string> DroppedFileNames(std::string_view block, const CodePage& ansi) {
  std::vector<std::string> names;
  if (block.size() < kDropFilesHeaderSize) return names;
  // pFiles sits at offset 0 and fWide at offset 16; the list must start after the 20-byte header
  // and inside the block.
  size_t at = ReadUint32(block, 0);
  bool wide = ReadUint32(block, 16) != 0;
  if (at < kDropFilesHeaderSize || at >= block.size()) return names;
  while (at < block.size()) {
    if (wide) {
      bool ended = false;
      std::u16string name = Read16Until(block, at, block.size(), ended);
      // An empty name (the list's end) or a name that runs off the block stops the list; "a" plus
      // its NUL advances 4 bytes.
      if (!ended || name.empty()) break;
      at += 2 * (name.size() + 1);
      names.push_back(Utf16ToUtf8(name));
    } else {
      size_t nul = block.find('\0', at);
      // nul == at is the empty name that closes the list.
      if (nul == std::string_view::npos || nul == at) break;
      names.push_back(ansi.AnsiToUtf8(block.substr(at, nul - at)));
      at = nul + 1;
    }
  }
  return names;
}

bool IsInternetShortcutPath(std::string_view path) {
  // Only the file name is searched, so a dot in a folder name is ignored; "x.URL" matches,
  // "x.url.txt" and a name without a dot do not.
  std::string_view name = FileNameOfPath(path);
  size_t dot = name.rfind('.');
  return dot != std::string_view::npos && EqualsIgnoreAsciiCase(name.substr(dot), ".url");
}

std::string_view FileNameOfPath(std::string_view path) {
  // ':' counts as a separator, so "C:News.url" gives "News.url".
  size_t separator = path.find_last_of("\\/:");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::optional<std::string> InternetShortcutAddress(std::string_view file, const CodePage& ansi) {
  if (file.size() > kInternetShortcutMaxSize) return std::nullopt;
  std::vector<std::string_view> lines = Lines(file);
  size_t section = 0;
  // The last line is left out of the search, since the "URL=" line has to follow the header; lines
  // before the header are skipped.
  while (section + 1 < lines.size() && !EqualsIgnoreAsciiCase(lines[section], "[InternetShortcut]"))
    ++section;
  if (section + 1 >= lines.size()) return std::nullopt;
  for (size_t i = section + 1; i < lines.size(); ++i) {
    if (StartsWithIgnoreAsciiCase(lines[i], "URL=")) return ansi.AnsiToUtf8(lines[i].substr(4));
    // A line that starts a new section ends the search before any "URL=" below it.
    if (!lines[i].empty() && lines[i][0] == '[') return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tovanel::links
