/*
 * Keeps the link panel's scroll offset, focus and hover consistent with the page's layout. SetPage
 * resets the layout, and the following LayOut rebuilds it and clamps the offset. Every scroll goes
 * through ScrollTo, which clamps to 0..max_offset. Focus moves consult the layout's per-link
 * pieces, so only entries that have pieces can take the focus.
 */
#include "links/link_panel_model.h"

#include <algorithm>
#include <utility>

namespace tovanel::links {
namespace {
constexpr int kWheelDelta = 120;  // one notch of a mouse wheel
}

void LinkPanelModel::SetPage(DisplayPage page) {
  page_ = std::move(page);
  layout_ = Layout{};
  layout_width_ = -1;
  hover_ = -1;
  wheel_units_ = 0;
  // The offset is kept unclamped here; LayOut clamps it against the new content height.
  if (focus_ >= int(page_.links.size())) focus_ = -1;
}

void LinkPanelModel::LayOut(int width, int viewport_height, const LayoutMetrics& metrics,
                            TextMeasure& measure) {
  // Kept so that EnsureVisible can add the same vertical margin that the layout used.
  metrics_ = metrics;
  layout_width_ = width;
  layout_ = LayOutPage(page_, width, metrics, measure);
  viewport_height_ = std::max(0, viewport_height);
  // A narrower width can leave the focused entry with no pieces, so the focus is dropped.
  if (focus_ >= 0 && !Shown(focus_)) focus_ = -1;
  ScrollTo(offset_);
}

void LinkPanelModel::SetViewportHeight(int viewport_height) {
  viewport_height_ = std::max(0, viewport_height);
  ScrollTo(offset_);
}

int LinkPanelModel::max_offset() const {
  return std::max(0, layout_.content_height - viewport_height_);
}

bool LinkPanelModel::ScrollTo(int offset) {
  const int clamped = std::clamp(offset, 0, max_offset());
  return std::exchange(offset_, clamped) != clamped;
}

bool LinkPanelModel::ScrollLines(int lines) {
  return ScrollTo(offset_ + lines * layout_.line_height);
}

bool LinkPanelModel::ScrollPages(int pages) {
  // With a 300 px client area and 20 px lines, a page is 280 px. A client area shorter than two
  // lines still moves one line.
  const int page = std::max(layout_.line_height, viewport_height_ - layout_.line_height);
  return ScrollTo(offset_ + pages * page);
}

bool LinkPanelModel::Wheel(int delta, int lines_per_notch) {
  if (delta == 0 || lines_per_notch == 0) return false;
  // A turn the other way forgets what was left of the last one, as the system's lists do.
  if ((delta > 0) != (wheel_units_ > 0)) wheel_units_ = 0;
  if (lines_per_notch < 0) {
    wheel_units_ += delta;
    const int pages = wheel_units_ / kWheelDelta;
    wheel_units_ -= pages * kWheelDelta;
    // Turning away from the user (positive delta) scrolls up, so the count is negated.
    return ScrollPages(-pages);
  }
  // For example, delta 40 at 3 lines a notch makes 120 units, which is one line up. Division
  // truncates toward zero, so a negative remainder such as -80 stays negative.
  wheel_units_ += delta * lines_per_notch;
  const int lines = wheel_units_ / kWheelDelta;
  wheel_units_ -= lines * kWheelDelta;
  return ScrollLines(-lines);
}

bool LinkPanelModel::EnsureVisible(int link) {
  if (!Shown(link)) return false;
  const Box& bounds = layout_.link_bounds[size_t(link)];
  // The page's margin comes along, so the first and the last entry reach the page's ends.
  const int margin = metrics_.margin_y;
  // An entry taller than the client area is aligned by its top, even when that top is already in
  // view.
  if (bounds.top < offset_ || bounds.bottom - bounds.top > viewport_height_)
    return ScrollTo(bounds.top - margin);
  // With a 100 px client area, offset 0, bounds 90..110 and margin 4, the offset becomes 14.
  if (bounds.bottom > offset_ + viewport_height_)
    return ScrollTo(bounds.bottom + margin - viewport_height_);
  return false;
}

int LinkPanelModel::LinkAt(int x, int y) const {
  if (y < 0 || y >= viewport_height_) return -1;  // scrolled out of sight
  const int page_y = y + offset_;
  const auto& pieces = layout_.pieces;
  // Pieces come line by line, so those below the point start after the first whose bottom
  // is below it.
  auto it = std::partition_point(pieces.begin(), pieces.end(),
                                 [&](const Piece& p) { return p.box.bottom <= page_y; });
  // Scanning stops at the first piece whose top is below the point, so only the point's line is
  // searched.
  for (; it != pieces.end() && it->box.top <= page_y; ++it)
    if (it->link >= 0 && it->box.Contains(x, page_y)) return it->link;
  return -1;
}

Box LinkPanelModel::ToClient(const Box& box) const {
  return {box.left, box.top - offset_, box.right, box.bottom - offset_};
}

bool LinkPanelModel::Shown(int link) const {
  return link >= 0 && size_t(link) < layout_.link_pieces.size() &&
         !layout_.link_pieces[size_t(link)].empty();
}

bool LinkPanelModel::SetFocus(int link) {
  // Passing -1 clears the focus; EnsureVisible then returns false without scrolling.
  if (link != -1 && !Shown(link)) return false;
  if (focus_ == link) return false;
  focus_ = link;
  EnsureVisible(link);
  return true;
}

int LinkPanelModel::Target(FocusMove move) const {
  const int count = int(page_.links.size());
  int link = -1;
  switch (move) {
    case FocusMove::kFirst:
      for (link = 0; link < count && !Shown(link); ++link) {
      }
      return link < count ? link : -1;
    case FocusMove::kLast:
      for (link = count - 1; link >= 0 && !Shown(link); --link) {
      }
      // This is -1 when no entry is shown.
      return link;
    case FocusMove::kNext:
      if (focus_ < 0) return Target(FocusMove::kFirst);
      for (link = focus_ + 1; link < count && !Shown(link); ++link) {
      }
      // At the last shown entry this gives -1, so MoveFocus leaves the focus where it is.
      return link < count ? link : -1;
    case FocusMove::kPrevious:
      if (focus_ < 0) return Target(FocusMove::kLast);
      for (link = focus_ - 1; link >= 0 && !Shown(link); --link) {
      }
      return link;
  }
  return -1;
}

bool LinkPanelModel::CanMove(FocusMove move) const {
  const int target = Target(move);
  return target >= 0 && target != focus_;
}

bool LinkPanelModel::MoveFocus(FocusMove move) {
  const int target = Target(move);
  if (target < 0) return false;
  const bool changed = target != focus_;
  focus_ = target;
  // This runs even when the focus does not change, which brings an already focused entry back into
  // view.
  EnsureVisible(target);
  return changed;
}

bool LinkPanelModel::SetHover(int link) {
  return std::exchange(hover_, link) != link;
}

}  // namespace tovanel::links
