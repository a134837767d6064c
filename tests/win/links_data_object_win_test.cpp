/*
 * Tests DataObjectReader against data objects of this process made by
 * e2ectl::CreateOfferedDataObject, each of which records every request the reader makes. Each test
 * offers entries with chosen formats, media and bytes. It then checks what Read returns per
 * DragFormat, what VisitOfferedFormats reports, how FetchDraggedTexts turns the blocks into an
 * address and a title, and the recorded requests. Separate tests cover WinFileReader::ReadStart,
 * CopyGlobalBlock and the single registration of the drag clipboard formats per process.
 */
#include "links/data_object_win.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/codepage_win.h"
#include "base/text.h"
#include "e2ectl/drag_data_object.h"
#include "links/drop_payloads.h"
#include "links/file_reader_win.h"
#include "testing/temp_folder_win.h"

// The reader of dragged objects against real global memory blocks and streams, in this process
// (the drags between processes are in links_drop_target_win_test.cpp).
namespace tovanel::links {
namespace {

using namespace std::string_literals;
using e2ectl::OfferedEntry;
using Medium = DragBlock::Medium;

// A data object of this process with the given entries, released when this goes.
class OfferedObject {
 public:
  explicit OfferedObject(std::vector<OfferedEntry> entries)
      : object_(e2ectl::CreateOfferedDataObject(std::move(entries), &requests)) {}
  // Releases the reference the constructor received; copying is deleted so it is released once.
  ~OfferedObject() { object_->Release(); }
  OfferedObject(const OfferedObject&) = delete;
  OfferedObject& operator=(const OfferedObject&) = delete;
  IDataObject* get() const { return object_; }
  std::vector<std::string> requests;

 private:
  IDataObject* object_;
};

OfferedEntry Entry(CLIPFORMAT format, std::string bytes) {
  OfferedEntry entry;
  entry.format = format;
  entry.bytes = std::move(bytes);
  return entry;
}

class DataObjectReaderTest : public ::testing::Test {
 protected:
  const DragClipboardFormats& formats_ = RegisteredDragFormats();
  WinFileReader files_;
  WinCodePage ansi_;
  testing::TempFolder folder_;
};

TEST_F(DataObjectReaderTest, BlocksAreReadWholeAndNoFurther) {
  OfferedEntry stream = Entry(formats_.html_format, "Version:0.9\r\n");
  // The reader asks for global memory but gets a stream back, which Read reports as
  // Medium::kOther.
  stream.answer_as_stream = true;
  stream.media = TYMED_ISTREAM;
  OfferedObject object({Entry(formats_.uniform_resource_locator, "http://x.example/"),  // no NUL
                        Entry(formats_.file_contents, "c"), stream,
                        Entry(formats_.file_group_descriptor, std::string(335, 'd'))});
  DataObjectReader reader(object.get(), files_);

  DragBlock url = reader.Read(DragFormat::kUniformResourceLocator);
  EXPECT_EQ(url.medium, Medium::kGlobalMemory);
  EXPECT_EQ(url.bytes, "http://x.example/");
  EXPECT_EQ(reader.Read(DragFormat::kFileContents).bytes, "c");
  // An answer as a stream gives kOther and no bytes are used.
  EXPECT_EQ(reader.Read(DragFormat::kHtmlFormat).medium, Medium::kOther);
  // CF_HDROP is not offered, so Read reports kNone.
  EXPECT_EQ(reader.Read(DragFormat::kFileList).medium, Medium::kNone);
  DragBlock short_group = reader.Read(DragFormat::kFileGroupDescriptor);
  EXPECT_EQ(short_group.bytes.size(), 335u);
  // Registered names are one format whatever their case: compared folded.
  std::vector<std::string> requests;
  // Folded because the first program to register a format name fixes its spelling.
  for (const std::string& line : object.requests) requests.push_back(AsciiLower(line));
  // Only the file contents request carries index 0; every other request uses -1, and all ask for
  // global memory.
  EXPECT_EQ(requests, (std::vector<std::string>{
                          "get uniformresourcelocator -1 hglobal", "get filecontents 0 hglobal",
                          "get html format -1 hglobal", "get cf_hdrop -1 hglobal",
                          "get filegroupdescriptor -1 hglobal"}));

  // Read as a drop: the address without a NUL ends with the block; the descriptor one byte
  // too short for a name gives no title, so the address stands in.
  FetchedDrop fetched = FetchDraggedTexts(reader, ansi_);
  EXPECT_TRUE(fetched.usable);
  EXPECT_EQ(fetched.texts.url, "http://x.example/");
  EXPECT_EQ(fetched.texts.title, "http://x.example/");
}

TEST_F(DataObjectReaderTest, ListOfFormatsAsTheTargetSeesIt) {
  OfferedEntry stream_url = Entry(formats_.uniform_resource_locator, "u");
  stream_url.media = TYMED_ISTREAM;
  OfferedEntry contents = Entry(formats_.file_contents, "c");
  // Offered in both media, so it counts as global memory.
  contents.media = TYMED_HGLOBAL | TYMED_ISTREAM;
  OfferedObject object({stream_url, contents, Entry(CF_HDROP, ""), Entry(CF_TEXT, "t"),
                        Entry(formats_.html_format, "h"),
                        Entry(RegisterClipboardFormatW(L"Tovanel Other"), "o")});
  DataObjectReader reader(object.get(), files_);
  std::vector<OfferedFormat> seen;
  // Returning false for each format lets the visit reach all six, as the size check below
  // confirms.
  EXPECT_TRUE(reader.VisitOfferedFormats([&](const OfferedFormat& f) {
    seen.push_back(f);
    return false;
  }));
  ASSERT_EQ(seen.size(), 6u);
  // In offer order: CF_HDROP maps to kFileList, CF_TEXT to kPlainText and the unknown registered
  // name to kOther.
  const OfferedKind kinds[] = {OfferedKind::kUniformResourceLocator,
                               OfferedKind::kFileContents,
                               OfferedKind::kFileList,
                               OfferedKind::kPlainText,
                               OfferedKind::kHtmlFormat,
                               OfferedKind::kOther};
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].kind, kinds[i]) << i;
    EXPECT_TRUE(seen[i].any_device);
    EXPECT_TRUE(seen[i].content_aspect);
  }
  // Offered only as a stream, the address has no global memory.
  EXPECT_FALSE(seen[0].global_memory);
  EXPECT_TRUE(seen[1].global_memory);
  // The address only as a stream does not count; the file contents after it do.
  EXPECT_TRUE(OffersUsableFormat(reader));
  // A stream-only address plus an unknown format leaves nothing usable.
  OfferedObject stream_only({stream_url, Entry(RegisterClipboardFormatW(L"Tovanel Other"), "o")});
  DataObjectReader refused(stream_only.get(), files_);
  EXPECT_FALSE(OffersUsableFormat(refused));
}

TEST_F(DataObjectReaderTest, ShortcutFilesAreReadThroughTheFileReaderUpTo64KB) {
  // Builds a CF_HDROP block: a DROPFILES header whose pFiles points just past itself, wide names,
  // one path, then two zero bytes that end the list.
  auto drop_files = [](const std::wstring& path) {
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.fWide = TRUE;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    // (size + 1) * 2 bytes include the path's own wide NUL.
    bytes.append(reinterpret_cast<const char*>(path.c_str()), (path.size() + 1) * 2);
    bytes.append(2, '\0');
    return bytes;
  };
  const std::string shortcut = "[InternetShortcut]\r\nURL=http://f.example/\r\n";
  folder_.WriteFile("fits.url",
                    shortcut + std::string(kInternetShortcutMaxSize - shortcut.size(), ';'));
  folder_.WriteFile("over.url", shortcut + std::string(kInternetShortcutMaxSize, ';'));
  struct Case {
    const char* name;
    std::string file;
    std::string url;
  } cases[] = {
      {"64 KB", "fits.url", "http://f.example/"},
      {"over 64 KB", "over.url", ""},
      {"missing", "missing.url", ""},
  };
  for (const Case& c : cases) {
    OfferedObject object({Entry(CF_HDROP, drop_files(Widen(folder_.PathOf(c.file))))});
    DataObjectReader reader(object.get(), files_);
    // A file over the limit or a missing file gives an empty address.
    EXPECT_EQ(FetchDraggedTexts(reader, ansi_).texts.url, c.url) << c.name;
  }
}

TEST_F(DataObjectReaderTest, FileReaderReadsTheStartOnly) {
  // The s suffix keeps the NUL and the bytes after it in the file.
  folder_.WriteFile("data.bin", "0123456789"s + "\0tail"s);
  EXPECT_EQ(files_.ReadStart(folder_.PathOf("data.bin"), 4), "0123");
  // Asking for more than the file holds gives the whole file, NUL included.
  EXPECT_EQ(files_.ReadStart(folder_.PathOf("data.bin"), 100), "0123456789\0tail"s);
  EXPECT_EQ(files_.ReadStart(folder_.PathOf("data.bin"), 0), "");
  EXPECT_EQ(files_.ReadStart(folder_.PathOf("none.url"), 4), std::nullopt);
  ASSERT_TRUE(CreateDirectoryW(Widen(folder_.PathOf("dir.url")).c_str(), nullptr));
  // A folder with a .url name is no file, so it reads as nullopt.
  EXPECT_EQ(files_.ReadStart(folder_.PathOf("dir.url"), 4), std::nullopt);
  folder_.WriteFile("下一页.url", "x");
  // A Chinese file name shows the path is opened in wide form.
  EXPECT_EQ(files_.ReadStart(folder_.PathOf("下一页.url"), 4), "x");
}

TEST_F(DataObjectReaderTest, GlobalBlocksAreCopiedUpToTheirSize) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
  ASSERT_NE(block, nullptr);
  // The block holds a NUL in the middle; the copy goes by the block's size, not by the NUL.
  std::memcpy(GlobalLock(block), "ab\0cd", 5);
  GlobalUnlock(block);
  EXPECT_EQ(CopyGlobalBlock(block), "ab\0cd"s);
  GlobalFree(block);
  // A null handle gives an empty string.
  EXPECT_EQ(CopyGlobalBlock(nullptr), "");
}

TEST_F(DataObjectReaderTest, FormatsAreRegisteredOncePerProcess) {
  const DragClipboardFormats& again = RegisteredDragFormats();
  // The same object each time, not a second registration.
  EXPECT_EQ(&again, &formats_);
  EXPECT_NE(formats_.html_format, 0);
  // Registered names are one format whatever their case.
  EXPECT_EQ(formats_.html_format, RegisterClipboardFormatW(L"HTML Format"));
  EXPECT_EQ(formats_.preferred_drop_effect, RegisterClipboardFormatW(L"Preferred DropEffect"));
  // The ANSI and wide descriptors are two distinct formats.
  EXPECT_NE(formats_.file_group_descriptor, formats_.file_group_descriptor_w);
}

}  // namespace
}  // namespace tovanel::links
