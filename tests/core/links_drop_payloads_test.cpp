/*
 * Tests the decoders behind a drop. Each decoder takes the raw bytes of one dragged block or
 * shortcut file and returns text. They return std::nullopt or an empty list when the bytes are too
 * short, malformed or inconsistent. 8-bit text goes through kGbk, while 16-bit text is read as
 * UTF-16. The descriptor, file list and shortcut cases pin down exact size and offset limits,
 * using blocks built by Descriptor, DropFiles, Utf16Bytes and Uint32.
 */
#include "links/drop_payloads.h"

#include <gtest/gtest.h>

#include "testing/dragged_data_blocks.h"
#include "testing/iconv_codepage.h"

namespace tovanel::links {
namespace {

using namespace std::string_literals;

const testing::IconvCodePage kGbk;

TEST(DropPayloads, TextBeforeNul) {
  EXPECT_EQ(TextBeforeNul("abc\0def"s), "abc");
  EXPECT_EQ(TextBeforeNul("abc"), "abc");  // no terminator: the block's end ends it
  EXPECT_EQ(TextBeforeNul(""), "");
}

// An 8-bit descriptor needs 336 bytes (4-byte count, 72 bytes, 260-byte name field) and a 16-bit
// one 596; the first file's name is returned, nullopt if the count is zero or the block is
// shorter.
TEST(DropPayloads, FileGroupDescriptorNames) {
  struct Case {
    const char* name;
    std::string block;
    bool wide;
    // nullopt marks a block rejected as a whole, as distinct from a name that is merely empty.
    std::optional<std::string> result;
  } cases[] = {
      {"8-bit", Descriptor(1, "Example.url", false), false, "Example.url"},
      {"GBK", Descriptor(1, "\xcf\xc2\xd2\xbb\xd2\xb3.url", false), false, "下一页.url"},
      {"16-bit", Descriptor(1, Utf16Bytes("下一页.url"), true), true, "下一页.url"},
      {"several files", Descriptor(3, "first.url", false), false, "first.url"},
      {"no files", Descriptor(0, "ghost.url", false), false, std::nullopt},
      {"one byte short", Descriptor(1, "a.url", false).substr(0, 335), false, std::nullopt},
      {"16-bit short", Descriptor(1, Utf16Bytes("a.url"), true).substr(0, 595), true, std::nullopt},
      {"16-bit block read as 8-bit size", Descriptor(1, Utf16Bytes("a.url"), true).substr(0, 336),
       true, std::nullopt},
      {"empty", "", false, std::nullopt},
      {"name fills the field", Uint32(1) + std::string(72, '\0') + std::string(260, 'n'), false,
       std::string(260, 'n')},
      {"16-bit name fills the field",
       Uint32(1) + std::string(72, '\0') + Utf16Bytes(std::string(260, 'w')), true,
       std::string(260, 'w')},
      {"bytes after the field", Descriptor(1, std::string(260, 'm'), false) + "tail", false,
       std::string(260, 'm')},
  };
  for (const Case& c : cases) {
    // The wide flag chooses the decoder; only the 8-bit one takes the code page.
    auto name = c.wide ? FileGroupDescriptorNameW(c.block) : FileGroupDescriptorName(c.block, kGbk);
    EXPECT_EQ(name, c.result) << c.name;
  }
}

// TitleFromName removes the last four characters whatever they are, so a name without ".url" loses
// real text; fewer than four characters give nullopt, exactly four an empty title.
TEST(DropPayloads, TitleFromNameDropsFourCharacters) {
  struct Case {
    const char* name;
    std::optional<std::string> title;
  } cases[] = {
      {"Example.url", "Example"},
      {"下一页.url", "下一页"},
      {".url", ""},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"上一页", std::nullopt},
      {"上一页x", ""},
      {"ab上一页", "a"},  // characters, not bytes
  };
  for (const Case& c : cases) EXPECT_EQ(TitleFromName(c.name), c.title) << c.name;
}

// The block must hold 24 bytes before any NUL; the address is what follows, ended by a line end, a
// NUL or the block's end, and cut to 250 characters.
TEST(DropPayloads, FileContentsAddress) {
  // The section header is 18 bytes, CRLF 2 and "URL=" 4, so this prefix is exactly the 24 bytes
  // skipped.
  const std::string shortcut = "[InternetShortcut]\r\nURL=";
  struct Case {
    const char* name;
    std::string block;
    std::optional<std::string> address;
  } cases[] = {
      {"shortcut", shortcut + "http://a.example/x\r\nIDList=\r\n", "http://a.example/x"},
      {"no line end", shortcut + "http://a.example/", "http://a.example/"},
      {"exactly 24", shortcut, ""},
      {"23", shortcut.substr(0, 23), std::nullopt},
      {"empty", "", std::nullopt},
      {"NUL before 24", "[Internet\0Shortcut]\r\nURL=http://x/"s, std::nullopt},
      {"NUL ends it", shortcut + "http://a/\0garbage"s, "http://a/"},
      {"at most 250", shortcut + std::string(300, 'u'), std::string(250, 'u')},
      {"GBK", shortcut + "http://a/\xcf\xc2", "http://a/下"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileContentsAddress(c.block, kGbk), c.address) << c.name;
}

// The list starts at the offset in the first four header bytes, which must lie at or past the
// 20-byte header and inside the block; names are NUL-terminated, and an empty name or the block's
// end stops the list.
TEST(DropPayloads, DroppedFileNames) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string block;
    Names names;
  } cases[] = {
      {"8-bit", DropFiles(20, false, "C:\\a.url\0D:\\b.txt\0\0"s), {"C:\\a.url", "D:\\b.txt"}},
      {"GBK", DropFiles(20, false, "C:\\\xcf\xc2.url\0\0"s), {"C:\\下.url"}},
      {"16-bit",
       DropFiles(20, true,
                 Utf16Bytes("C:\\下一页.url") + "\0\0"s + Utf16Bytes("E:\\x") + "\0\0\0\0"s),
       {"C:\\下一页.url", "E:\\x"}},
      {"list further on", DropFiles(24, false, "pad\0C:\\a\0\0"s), {"C:\\a"}},
      {"no files", DropFiles(20, false, "\0\0"s), {}},
      {"header only", DropFiles(20, false, ""), {}},
      {"short header", DropFiles(20, false, "").substr(0, 19), {}},
      {"offset into the header", DropFiles(8, false, "C:\\a\0\0"s), {}},
      {"offset past the end", DropFiles(4000, false, "C:\\a\0\0"s), {}},
      {"huge offset", DropFiles(0xFFFFFFFF, false, "C:\\a\0\0"s), {}},
      {"no list end", DropFiles(20, false, "C:\\a\0C:\\b\0"s), {"C:\\a", "C:\\b"}},
      {"last name cut off", DropFiles(20, false, "C:\\a\0C:\\b"s), {"C:\\a"}},
      {"16-bit cut in a character", DropFiles(20, true, Utf16Bytes("C:\\a") + "\0\0C"s), {"C:\\a"}},
      {"16-bit without NUL", DropFiles(20, true, Utf16Bytes("C:\\a")), {}},
      {"16-bit odd offset",
       DropFiles(21, true, "x"s + Utf16Bytes("C:\\a") + "\0\0\0\0"s),
       {"C:\\a"}},
  };
  // An unterminated last name is dropped, and a wide list needs no even offset, as the case at
  // offset 21 shows.
  for (const Case& c : cases) EXPECT_EQ(DroppedFileNames(c.block, kGbk), c.names) << c.name;
}

// Only the extension after the last separator counts, in any case; ".urls" and a directory named
// ".url" do not match. FileNameOfPath splits at a backslash, a slash or a drive colon.
TEST(DropPayloads, PathsOfShortcuts) {
  EXPECT_TRUE(IsInternetShortcutPath("C:\\links\\Example.URL"));
  EXPECT_TRUE(IsInternetShortcutPath("下一页.url"));
  EXPECT_FALSE(IsInternetShortcutPath("C:\\dir.url\\file"));
  EXPECT_FALSE(IsInternetShortcutPath("C:\\a.urls"));
  EXPECT_FALSE(IsInternetShortcutPath("C:\\url"));
  EXPECT_EQ(FileNameOfPath("C:\\a\\b/c.url"), "c.url");
  EXPECT_EQ(FileNameOfPath("C:c.url"), "c.url");
  EXPECT_EQ(FileNameOfPath("c.url"), "c.url");
}

// The section line must equal "[InternetShortcut]" apart from case, and URL= must come inside that
// section before another section starts; lines may end in CR, LF or CRLF.
TEST(DropPayloads, InternetShortcutAddress) {
  struct Case {
    const char* name;
    std::string file;
    std::optional<std::string> address;
  } cases[] = {
      {"plain", "[InternetShortcut]\r\nURL=http://a.example/\r\n", "http://a.example/"},
      {"any case", "[internetshortcut]\nurl=http://a/\n", "http://a/"},
      {"other keys first", "[InternetShortcut]\rIconIndex=0\rURL=http://a/\r", "http://a/"},
      {"other section first",
       "[DEFAULT]\r\nBASEURL=http://x/\r\nURL=http://wrong/\r\n[InternetShortcut]\r\nURL=http://a/",
       "http://a/"},
      {"next section first", "[InternetShortcut]\r\nIconFile=x\r\n[Other]\r\nURL=http://b/\r\n",
       std::nullopt},
      {"no section", "URL=http://a/\r\n", std::nullopt},
      {"section on the last line", "URL=http://a/\r\n[InternetShortcut]", std::nullopt},
      {"no URL line", "[InternetShortcut]\r\nIconIndex=1\r\n", std::nullopt},
      {"blanks are not trimmed", " [InternetShortcut]\r\nURL=http://a/", std::nullopt},
      {"empty address", "[InternetShortcut]\r\nURL=\r\n", ""},
      {"GBK", "[InternetShortcut]\r\nURL=http://a/\xcf\xc2\r\n", "http://a/下"},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(InternetShortcutAddress(c.file, kGbk), c.address) << c.name;
  // Semicolon padding makes the file exactly kInternetShortcutMaxSize bytes; one more byte rejects
  // the whole file even though the URL line comes first.
  std::string big = "[InternetShortcut]\r\nURL=http://a/\r\n";
  big += std::string(kInternetShortcutMaxSize - big.size(), ';');
  EXPECT_EQ(InternetShortcutAddress(big, kGbk), "http://a/");  // 64 KB exactly
  EXPECT_EQ(InternetShortcutAddress(big + ";", kGbk), std::nullopt);
}

}  // namespace
}  // namespace tovanel::links
