/*
 * Decodes a dragged object into DroppedTexts. It asks the DragSource for formats in a fixed order
 * and hands the first block supplied to the matching decoder; a dropped ".url" file is opened
 * through the source's ReadFile. The title is filled afterwards from the file group descriptor,
 * whichever format gave the address.
 */
#include "links/drag_data.h"

#include "links/drop_payloads.h"

namespace tovanel::links {
namespace {

using Medium = DragBlock::Medium;

// The address and title of a dropped Internet shortcut file.
bool ReadShortcutFile(DragSource& source, const std::string& path, const CodePage& ansi,
                      DroppedTexts& texts) {
  // Writes `texts` only once both address and title are found, so a failure part way leaves them
  // as they were.
  if (!IsInternetShortcutPath(path)) return false;
  // One byte more than a shortcut may have, so that a larger file is seen to be larger.
  auto file = source.ReadFile(path, kInternetShortcutMaxSize + 1);
  if (!file) return false;
  auto address = InternetShortcutAddress(*file, ansi);
  if (!address) return false;
  // For example "C:\Links\News.url" gives "News.url" and then the title "News"; a name of fewer
  // than four characters fails the whole shortcut.
  auto title = TitleFromName(FileNameOfPath(path));
  if (!title) return false;
  texts.url = std::move(*address);
  texts.title = std::move(*title);
  return true;
}

// The title from the file group descriptor, when one is supplied and gives a name.
std::optional<std::string> DescriptorTitle(DragSource& source, const CodePage& ansi) {
  DragBlock wide = source.Read(DragFormat::kFileGroupDescriptorW);
  if (wide.medium == Medium::kGlobalMemory) {
    // A wide name too short for a title ends the search with no title; the 8-bit form is then not
    // asked.
    if (auto name = FileGroupDescriptorNameW(wide.bytes)) return TitleFromName(*name);
  }
  DragBlock narrow = source.Read(DragFormat::kFileGroupDescriptor);
  if (narrow.medium == Medium::kGlobalMemory) {
    if (auto name = FileGroupDescriptorName(narrow.bytes, ansi)) return TitleFromName(*name);
  }
  return std::nullopt;
}

}  // namespace

FetchedDrop FetchDraggedTexts(DragSource& source, const CodePage& ansi) {
  FetchedDrop fetched;
  DroppedTexts& texts = fetched.texts;
  static constexpr DragFormat kOrder[] = {DragFormat::kUniformResourceLocator,
                                          DragFormat::kHtmlFormat, DragFormat::kFileContents,
                                          DragFormat::kFileList};
  for (DragFormat format : kOrder) {
    DragBlock block = source.Read(format);
    // A format the object does not supply moves on to the next one in kOrder.
    if (block.medium == Medium::kNone) continue;
    // Returns at once, with usable false and no descriptor title.
    if (block.medium == Medium::kOther) return fetched;
    switch (format) {
      case DragFormat::kUniformResourceLocator:
        texts.url = ansi.AnsiToUtf8(TextBeforeNul(block.bytes));
        fetched.usable = true;
        break;
      case DragFormat::kHtmlFormat:
        texts.html = std::string(TextBeforeNul(block.bytes));
        fetched.usable = true;
        break;
      case DragFormat::kFileContents:
        if (auto address = FileContentsAddress(block.bytes, ansi)) {
          texts.url = std::move(*address);
          fetched.usable = true;
        }
        break;
      // Only kFileList reaches here; the drop is usable only when its first file is a readable
      // Internet shortcut.
      default: {
        std::vector<std::string> files = DroppedFileNames(block.bytes, ansi);
        fetched.usable = !files.empty() && ReadShortcutFile(source, files[0], ansi, texts);
        break;
      }
    }
    // The first supplied format ends the loop even when its decoding found nothing.
    break;
  }
  // A descriptor title replaces one taken from a shortcut file. Without one, a dragged address
  // with no title gets the address itself as its title.
  if (auto title = DescriptorTitle(source, ansi)) {
    texts.title = std::move(*title);
  } else if (texts.title.empty()) {
    texts.title = texts.url;
  }
  return fetched;
}

}  // namespace tovanel::links
