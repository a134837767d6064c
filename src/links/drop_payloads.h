#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"

// The data blocks a drag offers, decoded from their bytes. The layouts are the platform's
// documented ones (little-endian, packed as written below); nothing is ever read past the end
// of a block, whatever its counts and offsets claim. Every result is UTF-8: 8-bit text goes
// through the ANSI code page, 16-bit text is UTF-16LE.
namespace tovanel::links {

// The text of a block that holds zero-terminated text: up to the first NUL, or the whole
// block when it has none.
std::string_view TextBeforeNul(std::string_view block);

// FILEGROUPDESCRIPTOR: a 32-bit count, then that many FILEDESCRIPTORs of 72 bytes of fields
// followed by a 260-character name (8-bit: 332 bytes; 16-bit: 592 bytes). So the first
// file's name starts 76 bytes into the block. The name of the first file, up to its NUL or the
// field's end; std::nullopt when the block cannot hold the first descriptor (shorter than
// 76 + 260 bytes, or 76 + 520 for the 16-bit form) or counts no files.
std::optional<std::string> FileGroupDescriptorName(std::string_view block, const CodePage& ansi);
std::optional<std::string> FileGroupDescriptorNameW(std::string_view block);

// A file name as a link title: without its last 4 characters (its ".url"); std::nullopt for a
// name of fewer than 4 characters.
std::optional<std::string> TitleFromName(std::string_view utf8_name);

// "FileContents" of a dragged Internet shortcut: the shortcut file's text, whose address
// begins 24 characters in, after "[InternetShortcut]\r\nURL=". Characters 24 on, at most 250,
// up to the end of their line; std::nullopt when the text is shorter than 24 characters.
inline constexpr size_t kFileContentsAddressAt = 24;
inline constexpr size_t kFileContentsAddressMax = 250;
std::optional<std::string> FileContentsAddress(std::string_view block, const CodePage& ansi);

// The dropped-file list: DROPFILES (pFiles: 32-bit offset of the list; pt: two 32-bit
// numbers; fNC and fWide: 32-bit flags; 20 bytes in all), then at pFiles the names, each
// ended by a NUL, the list by an empty name; 8-bit or 16-bit as fWide says. A name that the
// block ends in before its NUL is not taken. Empty when the block holds no file.
inline constexpr size_t kDropFilesHeaderSize = 20;
std::vector<std::string> DroppedFileNames(std::string_view block, const CodePage& ansi);

// True when the path's extension, ignoring case, is ".url".
bool IsInternetShortcutPath(std::string_view path);

// The file name of a path: what follows its last "\", "/" or ":".
std::string_view FileNameOfPath(std::string_view path);

// An Internet shortcut file (".url"): the address on its "URL=" line. The lines but the last
// are searched for the first that reads "[InternetShortcut]" (any case); after it, the first
// line that begins with "URL=" (any case) gives the address, unless a line that begins with
// "[" comes first. std::nullopt without such a line, and for a file over 64 KB (a shortcut is
// a few hundred bytes: anything larger is not one).
inline constexpr size_t kInternetShortcutMaxSize = 64 * 1024;
std::optional<std::string> InternetShortcutAddress(std::string_view file, const CodePage& ansi);

}  // namespace tovanel::links
