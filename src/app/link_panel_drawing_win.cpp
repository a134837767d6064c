/*
 * Measures and paints the link panel with GDI. GdiTextMeasure keeps its own memory DC with the
 * panel font selected, so layout widths come from the same font the page is drawn with. BackBuffer
 * collects a frame in a bitmap and copies it to the window in its destructor. DrawLinkPage walks
 * only the laid-out pieces that meet the visible band, draws bullets, text and focus rectangles,
 * and restores the DC's font before returning.
 */
#include "app/link_panel_drawing_win.h"

#include <algorithm>
#include <string>

#include "base/codepage_win.h"

namespace tovanel::app {
namespace {
constexpr COLORREF kLinkColour = RGB(0, 0, 255);  // the browser's colour of links

void DrawBullet(HDC dc, const RECT& box, int radius) {
  // A round dot at the middle of the indent, as browsers draw a list item's disc.
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  // The brush and pen are system and stock objects, so only the DC's previous objects are put back
  // and nothing is deleted.
  HGDIOBJ brush = SelectObject(dc, GetSysColorBrush(COLOR_WINDOWTEXT));
  HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
  // The +1 makes the box 2*radius+1 wide and centred on (cx, cy): radius 2 at x 10 spans 8 up to
  // 13, exclusive.
  Ellipse(dc, cx - radius, cy - radius, cx + radius + 1, cy + radius + 1);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
}

}  // namespace

// Without a DC, every width is 0 and the line height falls back to 16.
GdiTextMeasure::GdiTextMeasure(HFONT font) : dc_(CreateCompatibleDC(nullptr)) {
  if (dc_) previous_ = SelectObject(dc_, font);
}

GdiTextMeasure::~GdiTextMeasure() {
  if (!dc_) return;
  SelectObject(dc_, previous_);
  DeleteDC(dc_);
}

int GdiTextMeasure::CharWidth(char32_t c) {
  wchar_t text[2];
  int length = 1;
  // Characters above U+FFFF are measured as their UTF-16 surrogate pair: U+1F600 becomes 0xD83D
  // 0xDE00.
  if (c >= 0x10000) {
    text[0] = wchar_t(0xD800 + ((c - 0x10000) >> 10));
    text[1] = wchar_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    length = 2;
  } else {
    text[0] = wchar_t(c);
  }
  SIZE size{};
  return dc_ && GetTextExtentPoint32W(dc_, text, length, &size) ? size.cx : 0;
}

int GdiTextMeasure::LineHeight() {
  TEXTMETRICW metrics{};
  if (!dc_ || !GetTextMetricsW(dc_, &metrics)) return 16;
  // The line height includes the font's external leading.
  return metrics.tmHeight + metrics.tmExternalLeading;
}

BackBuffer::BackBuffer(HDC target, int width, int height)
    : target_(target),
      width_(width),
      height_(height),
      dc_(CreateCompatibleDC(target)),
      bitmap_(CreateCompatibleBitmap(target, std::max(1, width), std::max(1, height))) {
  // The bitmap is only selected when both objects exist; otherwise dc() draws straight to the
  // window.
  if (dc_ && bitmap_) previous_ = SelectObject(dc_, bitmap_);
}

BackBuffer::~BackBuffer() {
  if (dc_ && bitmap_) {
    // The copy happens on destruction, so the finished frame reaches the window in one BitBlt; the
    // bitmap is unselected before it is deleted.
    BitBlt(target_, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
    SelectObject(dc_, previous_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  if (dc_) DeleteDC(dc_);
}

RECT ToRect(const links::Box& box) {
  return {box.left, box.top, box.right, box.bottom};
}

void DrawLinkPage(HDC dc, const links::LinkPanelModel& model, const PageLook& look,
                  const RECT& client, const RECT& area, bool has_focus) {
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  const HGDIOBJ previous_font = SelectObject(dc, look.font);
  const links::Layout& layout = model.layout();
  // The visible band in page coordinates: offset 300 and a 200-pixel-high client area draw only
  // the pieces between 300 and 500.
  const int top = model.offset(), bottom = top + (client.bottom - client.top);
  // Relies on the pieces being ordered by position: partition_point finds the first piece not
  // wholly above the band, and the loop stops at the first piece that starts below it.
  auto piece = std::partition_point(layout.pieces.begin(), layout.pieces.end(),
                                    [&](const links::Piece& p) { return p.box.bottom <= top; });
  for (; piece != layout.pieces.end() && piece->box.top < bottom; ++piece) {
    const RECT box = ToRect(model.ToClient(piece->box));
    RECT overlap;
    // Pieces outside the area being repainted are skipped, so a partial repaint draws only what it
    // must.
    if (!IntersectRect(&overlap, &box, &area)) continue;
    if (piece->bullet) {
      DrawBullet(dc, box, look.bullet_radius);
      continue;
    }
    const bool link = piece->link >= 0;
    // Only the pieces of the hovered link get the underlined font; the font is chosen per piece
    // and restored at the end.
    SelectObject(dc, link && piece->link == model.hover() ? look.underlined_font : look.font);
    SetTextColor(dc, link ? kLinkColour : GetSysColor(COLOR_WINDOWTEXT));
    const std::wstring text = Widen(piece->text);
    ExtTextOutW(dc, box.left, box.top, 0, nullptr, text.data(), UINT(text.size()), nullptr);
  }
  if (has_focus && model.focus() >= 0) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    // A link split over several lines has several pieces, and each piece gets its own focus
    // rectangle.
    for (int index : layout.link_pieces[size_t(model.focus())]) {
      RECT box = ToRect(model.ToClient(layout.pieces[size_t(index)].box));
      DrawFocusRect(dc, &box);
    }
  }
  SelectObject(dc, previous_font);
}

}  // namespace tovanel::app
