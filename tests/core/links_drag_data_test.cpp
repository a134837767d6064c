/*
 * Tests FetchDraggedTexts, which reads the blocks of a dragged object in a fixed order and turns
 * them into an address, HTML and a title, plus a usable flag. FakeDragSource stands in for the
 * dragged object: it hands back whatever blocks and files a test stored, and it logs each format
 * and path requested. The cases can therefore check both the resulting texts and exactly which
 * reads happened. The address takes precedence over HTML, file contents and file lists. The title
 * comes from a file group descriptor, the 16-bit one before the 8-bit one, or else from the
 * address.
 */
#include "links/drag_data.h"

#include <gtest/gtest.h>

#include <map>

#include "links/drop_payloads.h"
#include "testing/dragged_data_blocks.h"
#include "testing/iconv_codepage.h"

namespace tovanel::links {
namespace {

using namespace std::string_literals;

const testing::IconvCodePage kGbk;

// A dragged object that supplies the given blocks and files, and records what was asked.
class FakeDragSource final : public DragSource {
 public:
  // Each request is logged before the lookup, so absent formats still appear in asked; an absent
  // format yields a default-constructed block.
  DragBlock Read(DragFormat format) override {
    asked.push_back(format);
    auto it = blocks.find(format);
    return it == blocks.end() ? DragBlock{} : it->second;
  }
  // Logs every path, returns nullopt for a path not stored, and cuts the stored text to max_bytes
  // as a bounded read would.
  std::optional<std::string> ReadFile(std::string_view path, size_t max_bytes) override {
    files_read.emplace_back(path);
    auto it = files.find(std::string(path));
    if (it == files.end()) return std::nullopt;
    return it->second.substr(0, max_bytes);
  }
  // Stores the bytes as a global-memory block; tests that need another medium write to blocks
  // directly.
  void Supply(DragFormat format, std::string bytes) {
    blocks[format] = {DragBlock::Medium::kGlobalMemory, std::move(bytes)};
  }

  std::map<DragFormat, DragBlock> blocks;
  std::map<std::string, std::string> files;
  std::vector<DragFormat> asked;
  std::vector<std::string> files_read;
};

using F = DragFormat;

TEST(DragData, AddressComesFirstAndHtmlIsThenNotRead) {
  FakeDragSource source;
  // The NUL ends the address, so the bytes after it never reach url; the two bytes before it are
  // 8-bit text converted through kGbk.
  source.Supply(F::kUniformResourceLocator, "http://a.example/\xcf\xc2\0junk"s);
  source.Supply(F::kHtmlFormat, "Version:0.9\r\n<a href=x>x</a>");
  FetchedDrop fetched = FetchDraggedTexts(source, kGbk);
  EXPECT_TRUE(fetched.usable);
  EXPECT_EQ(fetched.texts.url, "http://a.example/下");
  EXPECT_EQ(fetched.texts.html, "");
  EXPECT_EQ(fetched.texts.title, "http://a.example/下");  // no descriptor: the address
  // After the address only the two descriptors are requested, 16-bit then 8-bit; HTML is never
  // asked for.
  EXPECT_EQ(source.asked, (std::vector<F>{F::kUniformResourceLocator, F::kFileGroupDescriptorW,
                                          F::kFileGroupDescriptor}));
}

TEST(DragData, HtmlWithDescriptorTitle) {
  FakeDragSource source;
  // The trailing NUL is removed, and the Version header line stays part of html.
  source.Supply(F::kHtmlFormat, "Version:0.9\r\n<p>\xe4\xb8\x8b</p>\0"s);
  // The title is the descriptor's name "Page title.url" with its last four characters removed.
  source.Supply(F::kFileGroupDescriptor, Descriptor(1, "Page title.url", false));
  FetchedDrop fetched = FetchDraggedTexts(source, kGbk);
  EXPECT_TRUE(fetched.usable);
  EXPECT_EQ(fetched.texts.html, "Version:0.9\r\n<p>下</p>");
  EXPECT_EQ(fetched.texts.url, "");
  EXPECT_EQ(fetched.texts.title, "Page title");
}

TEST(DragData, SixteenBitDescriptorIsPreferred) {
  FakeDragSource source;
  source.Supply(F::kUniformResourceLocator, "http://a/");
  source.Supply(F::kFileGroupDescriptorW, Descriptor(1, Utf16Bytes("한국어.url"), true));
  source.Supply(F::kFileGroupDescriptor, Descriptor(1, "???.url", false));
  // The 16-bit name wins although an 8-bit descriptor is present as well.
  EXPECT_EQ(FetchDraggedTexts(source, kGbk).texts.title, "한국어");
  // A damaged 16-bit one falls back to the 8-bit one.
  source.Supply(F::kFileGroupDescriptorW, "short");
  EXPECT_EQ(FetchDraggedTexts(source, kGbk).texts.title, "???");
  // A descriptor whose name is too short gives no title: the address stands in.
  source.Supply(F::kFileGroupDescriptorW, Descriptor(1, Utf16Bytes("ab"), true));
  // Erasing the 8-bit block leaves it unable to supply a title, so the short 16-bit name is the
  // only candidate.
  source.blocks.erase(F::kFileGroupDescriptor);
  EXPECT_EQ(FetchDraggedTexts(source, kGbk).texts.title, "http://a/");
}

TEST(DragData, FileContentsGiveTheAddress) {
  FakeDragSource source;
  // The first 24 bytes are the section header, its CRLF and "URL="; the address is what follows,
  // up to the line end.
  source.Supply(F::kFileContents, "[InternetShortcut]\r\nURL=http://c.example/\r\n");
  FetchedDrop fetched = FetchDraggedTexts(source, kGbk);
  EXPECT_TRUE(fetched.usable);
  EXPECT_EQ(fetched.texts.url, "http://c.example/");
  // Nine bytes cannot hold the 24-byte prefix, so no address results and the drop is unusable.
  source.Supply(F::kFileContents, "too short");
  fetched = FetchDraggedTexts(source, kGbk);
  EXPECT_FALSE(fetched.usable);
  EXPECT_EQ(fetched.texts.url, "");
}

TEST(DragData, DroppedShortcutFileGivesAddressAndName) {
  FakeDragSource source;
  // A 16-bit file list at offset 20 ending in a double terminator; its one path is then looked up
  // in files to read the shortcut.
  source.Supply(F::kFileList,
                DropFiles(20, true, Utf16Bytes("C:\\收藏\\下一页.url") + "\0\0\0\0"s));
  source.files["C:\\收藏\\下一页.url"] = "[InternetShortcut]\r\nURL=http://n.example/\r\n";
  FetchedDrop fetched = FetchDraggedTexts(source, kGbk);
  EXPECT_TRUE(fetched.usable);
  EXPECT_EQ(fetched.texts.url, "http://n.example/");
  // The title comes from the path's file name with ".url" removed, not from the file's contents.
  EXPECT_EQ(fetched.texts.title, "下一页");
  // Exactly one file is read, the only path the list holds.
  EXPECT_EQ(source.files_read, (std::vector<std::string>{"C:\\收藏\\下一页.url"}));
}

TEST(DragData, FileListWithoutShortcutGivesNothing) {
  struct Case {
    const char* name;
    std::string list;
    std::string file;
  } cases[] = {
      {"not a shortcut", DropFiles(20, false, "C:\\a.txt\0\0"s), "[InternetShortcut]\r\nURL=x\r\n"},
      {"no files", DropFiles(20, false, "\0\0"s), ""},
      {"shortcut without address", DropFiles(20, false, "C:\\a.url\0\0"s), "[Other]\r\n"},
      {"shortcut over 64 KB", DropFiles(20, false, "C:\\a.url\0\0"s),
       "[InternetShortcut]\r\nURL=http://a/\r\n" + std::string(70000, ';')},
      {"unreadable shortcut", DropFiles(20, false, "C:\\gone.url\0\0"s), ""},
  };
  // Each case gets a fresh source; the file text is stored under both paths, so each case fails
  // for its own reason rather than because a file is absent.
  for (const Case& c : cases) {
    FakeDragSource source;
    source.Supply(F::kFileList, c.list);
    // An empty file text leaves files empty, so any read returns nullopt, as in the unreadable
    // case.
    if (!c.file.empty()) {
      source.files["C:\\a.txt"] = c.file;
      source.files["C:\\a.url"] = c.file;
    }
    FetchedDrop fetched = FetchDraggedTexts(source, kGbk);
    EXPECT_FALSE(fetched.usable) << c.name;
    EXPECT_EQ(fetched.texts.url + fetched.texts.title, "") << c.name;
  }
}

TEST(DragData, OtherMediumEndsTheReading) {
  FakeDragSource source;
  // The address comes in a medium other than global memory, which ends the fetch before HTML or
  // descriptors are requested.
  source.blocks[F::kUniformResourceLocator] = {DragBlock::Medium::kOther, ""};
  source.Supply(F::kHtmlFormat, "Version:0.9\r\n<a href=x>x</a>");
  source.Supply(F::kFileGroupDescriptor, Descriptor(1, "name.url", false));
  FetchedDrop fetched = FetchDraggedTexts(source, kGbk);
  EXPECT_FALSE(fetched.usable);
  EXPECT_EQ(fetched.texts.html, "");
  EXPECT_EQ(fetched.texts.title, "");  // the descriptor is not read either
  EXPECT_EQ(source.asked, (std::vector<F>{F::kUniformResourceLocator}));
}

TEST(DragData, PlainTextOnlyGivesNothing) {
  FakeDragSource source;
  // With no blocks stored, every read returns an empty block and nothing usable results.
  FetchedDrop fetched = FetchDraggedTexts(source, kGbk);
  EXPECT_FALSE(fetched.usable);
  EXPECT_EQ(fetched.texts.url + fetched.texts.title + fetched.texts.html, "");
}

}  // namespace
}  // namespace tovanel::links
