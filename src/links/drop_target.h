#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/codepage.h"
#include "links/drag_data.h"
#include "links/drop_handler.h"

// The decisions of the drop target on the top bar: which drags it accepts, which effect it
// shows, when it reads the dragged object and what it hands to the owner on a drop. The OLE
// protocol itself (IDropTarget, the data object, registration) is the Windows adapter's; it
// calls Enter, Over, Leave and Drop here in the order the system calls it.
namespace tovanel::links {

// Drop effects as OLE numbers them; a set of effects is their bitwise or.
using DropEffects = std::uint32_t;
inline constexpr DropEffects kDropNone = 0;
inline constexpr DropEffects kDropCopy = 1;
inline constexpr DropEffects kDropMove = 2;
inline constexpr DropEffects kDropLink = 4;
inline constexpr DropEffects kDropAll = kDropCopy | kDropMove | kDropLink;

// The modifier keys held while dragging.
struct DragKeys {
  bool ctrl = false;
  bool shift = false;
};

// The effect rule: only effects both the source allows and the target's drag types contain;
// Ctrl and Shift with link among them: link; Shift without Ctrl with move among them: move;
// otherwise copy, else move, else link, else none.
DropEffects ChooseEffect(DragKeys keys, DropEffects allowed, DropEffects drag_types);

// One entry of the list of formats a dragged object offers for reading.
enum class OfferedKind {
  kUniformResourceLocator,
  kFileContents,
  kFileList,   // the dropped-file list (CF_HDROP)
  kPlainText,  // CF_TEXT
  kHtmlFormat,
  kOther,
};
struct OfferedFormat {
  OfferedKind kind = OfferedKind::kOther;
  bool any_device = true;      // no target device named
  bool content_aspect = true;  // DVASPECT_CONTENT
  bool global_memory = true;   // global memory is among the media offered
};

// Port: the object being dragged. Besides its blocks and the files it names (DragSource), its
// list of formats.
class DraggedObject : public DragSource {
 public:
  // Calls `visit` for the entries of the list in the object's order until `visit` answers
  // true. False when the object gives no list.
  virtual bool VisitOfferedFormats(const std::function<bool(const OfferedFormat&)>& visit) = 0;
};

// Whether the object offers something the target reads: true at the first entry that is an
// address, file contents, a file list or plain text offered for any device, as content, in
// global memory; or at the first "HTML Format" entry, however it is offered. Plain text is
// accepted although nothing is read from it: such a drop shows an effect and adds nothing.
bool OffersUsableFormat(DraggedObject& object);

// A point in client coordinates of the registered window.
struct DragPoint {
  int x = 0;
  int y = 0;
};

// What the notifications are told; a handler may change `effect`, which is then reported.
struct DragEvent {
  DragKeys keys;
  DragPoint point;
  DropEffects effect = kDropNone;
};

struct DropTargetEvents {
  std::function<void(DragEvent&)> on_enter;
  std::function<void(DragEvent&)> on_drag_over;
  // A drop: the texts read from the dragged object (possibly all empty: with reading at entry
  // every drop of an accepted object reaches here).
  std::function<void(const DroppedTexts&, DragEvent&)> on_drop;
  std::function<void()> on_leave;
  // Chooses the effect instead of the rule of ChooseEffect; `allowed` is already narrowed to
  // the target's drag types.
  std::function<DropEffects(const DragEvent&, DropEffects allowed)> on_get_drop_effect;
  // A handler or a read of the dragged object failed with an exception, whose text this is.
  // The adapter reports no effect for that call; the program keeps running.
  std::function<void(const std::string&)> on_error;
};

struct DropTargetOptions {
  DropEffects drag_types = kDropLink;  // the effects the target allows
  bool read_on_enter = true;           // read the dragged object when the drag enters
};

// One drag at a time: entry, any number of moves over the target, then leave or drop.
class DropTarget {
 public:
  DropTarget(const CodePage& ansi, DropTargetOptions options, DropTargetEvents events);

  // The drag entered. The object is held until leave or drop, unless it offers nothing usable
  // (then it is let go at once and every call until the next entry reports no effect).
  DropEffects Enter(std::unique_ptr<DraggedObject> object, DragKeys keys, DragPoint point,
                    DropEffects allowed);
  DropEffects Over(DragKeys keys, DragPoint point, DropEffects allowed);
  void Leave();
  // Reports the drop to on_drop when something was read (or reading happens at entry), then
  // forgets the read texts and lets the object go.
  DropEffects Drop(DragKeys keys, DragPoint point, DropEffects allowed);

  // The effect for this moment of the drag: on_get_drop_effect when set, otherwise the rule.
  DropEffects ChooseEffectFor(DragKeys keys, DragPoint point, DropEffects allowed) const;

  bool holding() const { return object_ != nullptr; }
  const DroppedTexts& texts() const { return texts_; }
  const DropTargetEvents& events() const { return events_; }
  // The owner lets go: the object is released and no event is raised any more.
  void Detach();

 private:
  // Reads the object into the texts; true when something usable was read.
  bool FetchData();
  // Forgets the address and the HTML (the title stays until the next read).
  void ResetData();

  const CodePage& ansi_;
  DropTargetOptions options_;
  DropTargetEvents events_;
  std::unique_ptr<DraggedObject> object_;
  DroppedTexts texts_;
};

// Port: the first bytes of a file, for the Internet shortcut a dragged file list names.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // At most `max_bytes` bytes from the start of the file at the UTF-8 path; std::nullopt when
  // it cannot be opened or read.
  virtual std::optional<std::string> ReadStart(std::string_view path, size_t max_bytes) const = 0;
};

}  // namespace tovanel::links
