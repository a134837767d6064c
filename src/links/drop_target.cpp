/*
 * Drives one drag through Enter, Over, Drop and Leave. object_ is held from an Enter that finds a
 * usable format until Leave, Drop or Detach, and texts_ is filled either at Enter or at Drop, as
 * read_on_enter says. Each step's effect comes from the on_get_drop_effect handler when one is
 * set, else from ChooseEffect.
 */
#include "links/drop_target.h"

#include <utility>

namespace tovanel::links {
namespace {

// Kinds that count only when offered as content, for any device and in global memory; HTML is
// accepted in any form.
bool IsReadableAddressKind(OfferedKind kind) {
  return kind == OfferedKind::kUniformResourceLocator || kind == OfferedKind::kFileContents ||
         kind == OfferedKind::kFileList || kind == OfferedKind::kPlainText;
}

// Lets the dragged object go when a drop ends, also when on_drop throws.
class DropEnd {
 public:
  explicit DropEnd(std::function<void()> end) : end_(std::move(end)) {}
  ~DropEnd() { end_(); }
  DropEnd(const DropEnd&) = delete;
  DropEnd& operator=(const DropEnd&) = delete;

 private:
  std::function<void()> end_;
};

}  // namespace

// Ctrl+Shift asks for a link and Shift alone for a move; otherwise the first allowed of copy,
// move, link wins. With move and link allowed and no keys, the result is move.
DropEffects ChooseEffect(DragKeys keys, DropEffects allowed, DropEffects drag_types) {
  allowed &= drag_types & kDropAll;
  if (keys.ctrl && keys.shift && (allowed & kDropLink)) return kDropLink;
  if (keys.shift && !keys.ctrl && (allowed & kDropMove)) return kDropMove;
  for (DropEffects effect : {kDropCopy, kDropMove, kDropLink})
    if (allowed & effect) return effect;
  return kDropNone;
}

bool OffersUsableFormat(DraggedObject& object) {
  bool usable = false;
  object.VisitOfferedFormats([&](const OfferedFormat& format) {
    if (format.kind == OfferedKind::kHtmlFormat ||
        (IsReadableAddressKind(format.kind) && format.any_device && format.content_aspect &&
         format.global_memory))
      usable = true;
    // Returning true stops the enumeration at the first usable format.
    return usable;
  });
  return usable;
}

DropTarget::DropTarget(const CodePage& ansi, DropTargetOptions options, DropTargetEvents events)
    : ansi_(ansi), options_(options), events_(std::move(events)) {}

DropEffects DropTarget::ChooseEffectFor(DragKeys keys, DragPoint point, DropEffects allowed) const {
  if (events_.on_get_drop_effect) {
    DragEvent event{keys, point, kDropNone};
    // The handler gets the allowed effects masked by the drag types, with the event's effect
    // starting at none.
    return events_.on_get_drop_effect(event, allowed & options_.drag_types);
  }
  return ChooseEffect(keys, allowed, options_.drag_types);
}

DropEffects DropTarget::Enter(std::unique_ptr<DraggedObject> object, DragKeys keys, DragPoint point,
                              DropEffects allowed) {
  // Clears the address and HTML of an earlier drag; FetchData replaces the title with everything
  // else.
  ResetData();
  object_ = std::move(object);
  // A failed entry (an exception from a read or a handler) is not followed by a leave: the
  // system drops the target for this drag, so the object is let go here.
  try {
    if (!object_ || !OffersUsableFormat(*object_)) {
      object_.reset();
      return kDropNone;
    }
    // With read_on_enter the texts are read once here and Drop does not read them again; whether
    // they are usable is not checked.
    if (options_.read_on_enter) FetchData();
    DragEvent event{keys, point, ChooseEffectFor(keys, point, allowed)};
    if (events_.on_enter) events_.on_enter(event);
    return event.effect;
  } catch (...) {
    object_.reset();
    throw;
  }
}

DropEffects DropTarget::Over(DragKeys keys, DragPoint point, DropEffects allowed) {
  if (!object_) return kDropNone;
  DragEvent event{keys, point, ChooseEffectFor(keys, point, allowed)};
  if (events_.on_drag_over) events_.on_drag_over(event);
  return event.effect;
}

void DropTarget::Leave() {
  ResetData();
  object_.reset();
  if (events_.on_leave) events_.on_leave();
}

DropEffects DropTarget::Drop(DragKeys keys, DragPoint point, DropEffects allowed) {
  if (!object_) return kDropNone;
  // Runs on every way out of Drop, including the early return and an exception from on_drop, so
  // the object is always let go after a drop.
  DropEnd end([this] {
    ResetData();
    object_.reset();
  });
  DragEvent event{keys, point, ChooseEffectFor(keys, point, allowed)};
  // Read at drop time; with nothing usable on_drop is not called and the drop has no effect.
  if (!options_.read_on_enter && !FetchData()) return kDropNone;
  if (events_.on_drop) events_.on_drop(texts_, event);
  return event.effect;
}

void DropTarget::Detach() {
  // Clearing the handlers means later calls fire no events.
  events_ = {};
  object_.reset();
  texts_ = {};
}

bool DropTarget::FetchData() {
  // Needs object_ to be set; each caller reaches here only with an object.
  FetchedDrop fetched = FetchDraggedTexts(*object_, ansi_);
  texts_ = std::move(fetched.texts);
  return fetched.usable;
}

void DropTarget::ResetData() {
  texts_.url.clear();
  texts_.html.clear();
}

}  // namespace tovanel::links
