#pragma once
#include <windows.h>
#include <objidl.h>

#include "engine/com_ptr_win.h"
#include "links/drop_target.h"

// The dragged object as the drop target reads it: an IDataObject behind the DraggedObject port.
namespace tovanel::links {

// The clipboard formats of dragged links and pages, registered by name once per process (the
// first call registers them; the program makes it at start-up). The system matches registered
// names without regard to case, so "Html Format" here and the "HTML Format" other programs
// write are one format.
struct DragClipboardFormats {
  CLIPFORMAT file_contents;
  CLIPFORMAT file_group_descriptor;
  CLIPFORMAT file_group_descriptor_w;
  CLIPFORMAT shell_id_list;
  CLIPFORMAT preferred_drop_effect;
  CLIPFORMAT uniform_resource_locator;
  CLIPFORMAT file_name_map;
  CLIPFORMAT file_name_map_w;
  CLIPFORMAT html_format;
};
const DragClipboardFormats& RegisteredDragFormats();

// Reads one dragged object. Every request asks for content, no target device and global
// memory; a block is read whole but never past its GlobalSize. Holds one reference on the
// object for its own life.
class DataObjectReader final : public DraggedObject {
 public:
  DataObjectReader(IDataObject* object, const FileReader& files);

  DragBlock Read(DragFormat format) override;
  std::optional<std::string> ReadFile(std::string_view path, size_t max_bytes) override;
  bool VisitOfferedFormats(const std::function<bool(const OfferedFormat&)>& visit) override;

  IDataObject* object() const { return object_.get(); }

 private:
  engine::ComPtr<IDataObject> object_;
  const FileReader& files_;
};

// The bytes of a global memory block: at most its GlobalSize, empty when it cannot be locked.
std::string CopyGlobalBlock(HGLOBAL block);

}  // namespace tovanel::links
