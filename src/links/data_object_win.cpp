/*
 * Wraps a COM IDataObject as the DraggedObject port. Read turns a DragFormat into a clipboard
 * format and item index, asks for it as content in global memory, and copies the block into a
 * string. VisitOfferedFormats walks the object's format enumerator and hands each entry, reduced
 * to its kind and three flags, to a callback. Small holders own what COM hands back (the storage
 * medium, a lock on a global block, an enumerated format's target device), so every early return
 * frees them.
 */
#include "links/data_object_win.h"

#include <utility>

namespace tovanel::links {
namespace {

using Medium = DragBlock::Medium;

// Registered format ids lie in the 16-bit range, so the narrowing to CLIPFORMAT keeps them; a
// failed registration gives 0.
CLIPFORMAT Register(const wchar_t* name) {
  return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(name));
}

// Sole owner of what GetData handed over; ReleaseStgMedium frees the block, the stream or
// whatever else it is (or releases the source's own holder, pUnkForRelease).
class StorageMedium {
 public:
  StorageMedium() = default;
  StorageMedium(const StorageMedium&) = delete;
  StorageMedium& operator=(const StorageMedium&) = delete;
  ~StorageMedium() { ReleaseStgMedium(&medium_); }
  // Releases whatever an earlier call left and zeroes the medium, so a failed GetData leaves an
  // empty medium that the destructor's release passes over.
  STGMEDIUM* Out() {
    ReleaseStgMedium(&medium_);
    medium_ = {};
    return &medium_;
  }
  const STGMEDIUM& get() const { return medium_; }

 private:
  STGMEDIUM medium_{};
};

// A locked global block, unlocked when this goes.
class GlobalLockGuard {
 public:
  // Only a non-null block is locked; a null data_ tells the destructor there is nothing to unlock.
  explicit GlobalLockGuard(HGLOBAL block)
      : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
  GlobalLockGuard(const GlobalLockGuard&) = delete;
  GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
  ~GlobalLockGuard() {
    if (data_) GlobalUnlock(block_);
  }
  const char* data() const { return static_cast<const char*>(data_); }

 private:
  HGLOBAL block_;
  void* data_;
};

// A FORMATETC that an enumerator handed over, with the target device it may carry.
class EnumeratedFormat {
 public:
  EnumeratedFormat() = default;
  EnumeratedFormat(const EnumeratedFormat&) = delete;
  EnumeratedFormat& operator=(const EnumeratedFormat&) = delete;
  ~EnumeratedFormat() { CoTaskMemFree(format_.ptd); }
  // Next allocates the target device it reports; the previous one is freed before the slot is
  // handed out again.
  FORMATETC* Out() {
    CoTaskMemFree(format_.ptd);
    format_ = {};
    return &format_;
  }
  const FORMATETC& get() const { return format_; }

 private:
  FORMATETC format_{};
};

// A clipboard format plus the item index (lindex) of the FORMATETC to ask for.
struct Request {
  CLIPFORMAT format;
  LONG index;
};

// Every format asks for all items (-1) except FileContents, which asks for item 0.
// kFileGroupDescriptor falls out of the switch to the final return.
Request RequestFor(DragFormat format) {
  const DragClipboardFormats& formats = RegisteredDragFormats();
  switch (format) {
    case DragFormat::kUniformResourceLocator:
      return {formats.uniform_resource_locator, -1};
    case DragFormat::kHtmlFormat:
      return {formats.html_format, -1};
    case DragFormat::kFileContents:
      return {formats.file_contents, 0};  // the first file's contents
    case DragFormat::kFileList:
      return {CF_HDROP, -1};
    case DragFormat::kFileGroupDescriptorW:
      return {formats.file_group_descriptor_w, -1};
    case DragFormat::kFileGroupDescriptor:
      break;
  }
  return {formats.file_group_descriptor, -1};
}

// Formats not listed here, such as the file group descriptors, count as kOther.
OfferedKind KindOf(CLIPFORMAT format) {
  const DragClipboardFormats& formats = RegisteredDragFormats();
  if (format == formats.uniform_resource_locator) return OfferedKind::kUniformResourceLocator;
  if (format == formats.file_contents) return OfferedKind::kFileContents;
  if (format == CF_HDROP) return OfferedKind::kFileList;
  if (format == CF_TEXT) return OfferedKind::kPlainText;
  if (format == formats.html_format) return OfferedKind::kHtmlFormat;
  return OfferedKind::kOther;
}

}  // namespace

// A function-local static, so the nine names are registered once, at the first call; the
// initialisers follow the struct's field order.
const DragClipboardFormats& RegisteredDragFormats() {
  static const DragClipboardFormats formats{
      Register(L"FileContents"),         Register(L"FileGroupDescriptor"),
      Register(L"FileGroupDescriptorW"), Register(L"Shell IDList Array"),
      Register(L"Preferred DropEffect"), Register(L"UniformResourceLocator"),
      Register(L"FileNameMap"),          Register(L"FileNameMapW"),
      Register(L"Html Format"),
  };
  return formats;
}

// A null block, a failed lock or a zero size all give an empty string, so callers cannot tell them
// apart. The copy takes the whole size GlobalSize reports.
std::string CopyGlobalBlock(HGLOBAL block) {
  if (!block) return {};
  const SIZE_T size = GlobalSize(block);
  GlobalLockGuard lock(block);
  if (!lock.data() || size == 0) return {};
  return std::string(lock.data(), size);
}

// The AddRef before Adopt gives the reader a reference of its own for the ComPtr to release; with
// a null object every call below returns nothing.
DataObjectReader::DataObjectReader(IDataObject* object, const FileReader& files) : files_(files) {
  if (object) object->AddRef();
  object_ = engine::ComPtr<IDataObject>::Adopt(object);
}

// kNone when there is no object or GetData fails; kOther when the source answered in another
// medium.
DragBlock DataObjectReader::Read(DragFormat format) {
  DragBlock block;
  if (!object_) return block;
  const Request request = RequestFor(format);
  // Format, no target device, content aspect, item index, global memory only.
  FORMATETC wanted{request.format, nullptr, DVASPECT_CONTENT, request.index, TYMED_HGLOBAL};
  StorageMedium medium;
  if (FAILED(object_->GetData(&wanted, medium.Out()))) return block;
  if (medium.get().tymed != TYMED_HGLOBAL) {
    block.medium = Medium::kOther;  // released with `medium`
    return block;
  }
  block.medium = Medium::kGlobalMemory;
  block.bytes = CopyGlobalBlock(medium.get().hGlobal);
  return block;
}

// Files are read through the FileReader, not through the data object.
std::optional<std::string> DataObjectReader::ReadFile(std::string_view path, size_t max_bytes) {
  return files_.ReadStart(path, max_bytes);
}

// False only when there is no object or no enumerator; true once the list ends or `visit` asks to
// stop.
bool DataObjectReader::VisitOfferedFormats(const std::function<bool(const OfferedFormat&)>& visit) {
  if (!object_) return false;
  engine::ComPtr<IEnumFORMATETC> list;
  if (FAILED(object_->EnumFormatEtc(DATADIR_GET, list.Out())) || !list) return false;
  for (;;) {
    EnumeratedFormat entry;
    ULONG fetched = 0;
    // Next returns S_FALSE with nothing fetched at the end of the list, which ends the walk.
    if (list->Next(1, entry.Out(), &fetched) != S_OK || fetched != 1) return true;
    const FORMATETC& format = entry.get();
    // any_device is true only for an entry without a target device.
    OfferedFormat offered{KindOf(format.cfFormat), format.ptd == nullptr,
                          format.dwAspect == DVASPECT_CONTENT, (format.tymed & TYMED_HGLOBAL) != 0};
    if (visit(offered)) return true;
  }
}

}  // namespace tovanel::links
