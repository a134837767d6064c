#pragma once
#include <vector>

#include "links/link_display.h"
#include "links/link_layout.h"

// The state of the link panel behind its window: the page and its layout, the scroll offset,
// the entry that has the keyboard focus and the one under the pointer. Client coordinates are
// the window's (0, 0 at the top left of its client area); page coordinates are the layout's.
namespace tovanel::links {

enum class FocusMove { kNext, kPrevious, kFirst, kLast };

class LinkPanelModel {
 public:
  // Shows another page. The scroll offset and the focused entry stay as far as the new page
  // allows (the similar-link watch rewrites the page as it grows); the pointer's entry is
  // forgotten. LayOut must follow.
  void SetPage(DisplayPage page);
  // Lays the page out for a client area of this size and keeps the offset within range.
  void LayOut(int width, int viewport_height, const LayoutMetrics& metrics, TextMeasure& measure);
  // A new client height at the same width: no new layout is needed.
  void SetViewportHeight(int viewport_height);

  const DisplayPage& page() const { return page_; }
  const std::vector<LinkEntry>& entries() const { return page_.links; }
  const Layout& layout() const { return layout_; }
  int layout_width() const { return layout_width_; }  // -1 before the first layout

  // Scrolling. Each returns true when the offset changed.
  int offset() const { return offset_; }
  int max_offset() const;
  int viewport_height() const { return viewport_height_; }
  bool ScrollTo(int offset);
  bool ScrollLines(int lines);  // positive: down the page
  bool ScrollPages(int pages);  // a page is the client height less one line
  // A mouse wheel turn of `delta` (120 a notch, positive away from the user, which scrolls up)
  // at `lines_per_notch` lines a notch (negative: a page a notch). Parts of a notch add up.
  bool Wheel(int delta, int lines_per_notch);
  // Scrolls as little as needed to show the entry whole with the page's margin beside it (its
  // top when it is taller than the client area).
  bool EnsureVisible(int link);

  // The entry whose text is at a client point; -1 when none or when the point is above or
  // below the client area.
  int LinkAt(int x, int y) const;
  // A box of the layout in client coordinates.
  Box ToClient(const Box& page_box) const;

  // The focused entry (-1: none). Only entries that are shown can take the focus; moving it
  // scrolls the entry into view. Each returns true when the focus changed.
  int focus() const { return focus_; }
  bool SetFocus(int link);
  bool CanMove(FocusMove move) const;
  bool MoveFocus(FocusMove move);

  // The entry under the pointer (-1: none).
  int hover() const { return hover_; }
  bool SetHover(int link);

 private:
  bool Shown(int link) const;
  int Target(FocusMove move) const;

  DisplayPage page_;
  Layout layout_;
  LayoutMetrics metrics_;
  int layout_width_ = -1;
  int viewport_height_ = 0;
  int offset_ = 0;
  int wheel_units_ = 0;  // wheel delta times lines per notch not yet scrolled
  int focus_ = -1;
  int hover_ = -1;
};

}  // namespace tovanel::links
