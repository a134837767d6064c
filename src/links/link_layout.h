#pragma once
#include <string>
#include <vector>

#include "links/link_display.h"

// The link panel's page laid out for a width: its lines wrapped into pieces placed in pixels.
// Text is measured through a port (GDI in the panel, a fixed-width fake in tests).
namespace tovanel::links {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The advance width of one character in the panel's font.
  virtual int CharWidth(char32_t c) = 0;
  // The distance from one line's top to the next one's.
  virtual int LineHeight() = 0;
};

// Pixel sizes of the layout, already scaled to the window's DPI.
struct LayoutMetrics {
  int margin_x = 4;      // left and right of every line
  int margin_y = 4;      // above the first line and below the last
  int list_indent = 16;  // lines of a list item start this much further right
};

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool Empty() const { return right <= left || bottom <= top; }
};

// A piece of one line drawn in one go: plain text, a link's text, or a list item's bullet.
struct Piece {
  Box box;           // in page coordinates (0, 0 is the page's top left); one line high
  std::string text;  // UTF-8; blanks at the end of a wrapped line left out
  int link = -1;
  bool bullet = false;
};

struct Layout {
  std::vector<Piece> pieces;     // by line, top to bottom, left to right
  std::vector<Box> link_bounds;  // per link: the box around its pieces (empty when not shown)
  std::vector<std::vector<int>> link_pieces;  // per link: its pieces, in order
  int line_height = 0;
  int content_height = 0;  // margins included
};

// Lays the page out for a client area `width` pixels wide. Latin text wraps after blanks,
// Chinese and Japanese text between characters, a word wider than the line anywhere; blanks
// that end a wrapped line are not drawn and a wrapped line starts with no blank.
Layout LayOutPage(const DisplayPage& page, int width, const LayoutMetrics& metrics,
                  TextMeasure& measure);

}  // namespace tovanel::links
