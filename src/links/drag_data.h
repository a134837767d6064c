#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "base/codepage.h"
#include "links/drop_handler.h"

// Reading a dragged object into the three texts of a drop. The object is behind a port (the
// Windows adapter answers from the drag's data object), so the order of the requests and the
// decoding are plain code here.
namespace tovanel::links {

enum class DragFormat {
  kUniformResourceLocator,  // "UniformResourceLocator", 8-bit zero-terminated address
  kHtmlFormat,              // "HTML Format", UTF-8 zero-terminated text
  kFileContents,            // "FileContents" of item 0
  kFileList,                // the dropped-file list (DROPFILES)
  kFileGroupDescriptorW,    // "FileGroupDescriptorW"
  kFileGroupDescriptor,     // "FileGroupDescriptor" (8-bit names)
};

// What a request for one format gave.
struct DragBlock {
  enum class Medium {
    kNone,          // the object does not supply the format
    kOther,         // it does, but not as global memory
    kGlobalMemory,  // `bytes` holds the block
  };
  Medium medium = Medium::kNone;
  std::string bytes;
};

// Port: the dragged object (content aspect, no target device, global memory medium), and the
// files it names.
class DragSource {
 public:
  virtual ~DragSource() = default;
  virtual DragBlock Read(DragFormat format) = 0;
  // At most `max_bytes` bytes of the file at the UTF-8 path; std::nullopt when it cannot be
  // read.
  virtual std::optional<std::string> ReadFile(std::string_view path, size_t max_bytes) = 0;
};

struct FetchedDrop {
  DroppedTexts texts;
  bool usable = false;  // something was read
};

// Asks for the address, the HTML, the file contents and the file list in that order; the
// first one supplied decides (one supplied in another medium than global memory ends the
// reading with nothing usable):
// - the address or the HTML: its text;
// - the file contents: the address in it (see FileContentsAddress);
// - the file list: when its first file is an Internet shortcut (".url"), the shortcut's
//   address and, as title, the file's name without folder and extension.
// Then the title comes from the file group descriptor's first name without its extension
// (the 16-bit form when supplied, else the 8-bit one); without a descriptor that gives a name,
// an empty title becomes the address.
FetchedDrop FetchDraggedTexts(DragSource& source, const CodePage& ansi);

}  // namespace tovanel::links
