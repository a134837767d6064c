/*
 * Places the lines of a DisplayPage as text pieces with pixel boxes for a panel of a given width.
 * LayOutPage feeds every line in order to one LineBuilder, which decodes the line into measured
 * glyphs, wraps them where MayBreakBetween allows, and appends pieces to the shared Layout.
 * CachedMeasure asks TextMeasure for each character's width once per call. Pieces of a link are
 * also indexed per link, with one rectangle enclosing them all.
 */
#include "links/link_layout.h"

#include <algorithm>
#include <unordered_map>

#include "links/line_breaks.h"

namespace tovanel::links {
namespace {

struct Glyph {
  char32_t c;
  int link;
  int width;
};

// Each character is measured once per layout: a page repeats few distinct characters.
class CachedMeasure {
 public:
  explicit CachedMeasure(TextMeasure& measure) : measure_(measure) {}
  int Width(char32_t c) {
    // try_emplace inserts a 0 placeholder first, so the measure runs only for a new character; a
    // negative width is stored as 0.
    auto [it, added] = widths_.try_emplace(c, 0);
    if (added) it->second = std::max(0, measure_.CharWidth(c));
    return it->second;
  }

 private:
  TextMeasure& measure_;
  std::unordered_map<char32_t, int> widths_;
};

class LineBuilder {
 public:
  LineBuilder(Layout& layout, const LayoutMetrics& metrics, int width)
      : layout_(layout), metrics_(metrics), width_(width) {}

  void Add(const DisplayLine& line, CachedMeasure& measure) {
    glyphs_.clear();
    for (const DisplayRun& run : line.runs)
      for (char32_t c : DecodeUtf8(run.text)) glyphs_.push_back({c, run.link, measure.Width(c)});
    left_ = metrics_.margin_x + (line.list_item ? metrics_.list_indent : 0);
    // The right margin equals margin_x. With width 200, margin_x 8 and indent 16, a list item
    // starts at 24 and gets 168 pixels. The minimum of 1 makes a too-narrow panel wrap one
    // character per line.
    available_ = std::max(1, width_ - metrics_.margin_x - left_);
    if (line.list_item) {
      Piece bullet;
      // Top() is read before Wrap adds lines, so the bullet fills the indent of the item's first
      // line; an item with no text still gets its bullet and one empty line.
      bullet.box = {metrics_.margin_x, Top(), left_, Top() + layout_.line_height};
      bullet.bullet = true;
      layout_.pieces.push_back(std::move(bullet));
    }
    Wrap();
  }

  int lines() const { return lines_; }

 private:
  int Top() const { return metrics_.margin_y + lines_ * layout_.line_height; }

  int WidthOf(size_t begin, size_t end) const {
    int width = 0;
    for (size_t i = begin; i < end; ++i) width += glyphs_[i].width;
    return width;
  }

  // Fills lines segment by segment; a segment is what lies between two break opportunities,
  // its trailing blanks included.
  void Wrap() {
    const size_t n = glyphs_.size();
    size_t line_begin = 0;
    int line_width = 0;  // blanks at its end included
    bool line_empty = true;
    for (size_t i = 0; i < n;) {
      size_t end = i + 1;
      while (end < n && !MayBreakBetween(glyphs_[end - 1].c, glyphs_[end].c)) ++end;
      size_t core_end = end;
      while (core_end > i && IsBreakingSpace(glyphs_[core_end - 1].c)) --core_end;
      const int core_width = WidthOf(i, core_end);
      if (!line_empty && line_width + core_width > available_) {
        EmitLine(line_begin, i);
        line_begin = i;
        line_width = 0;
        line_empty = true;
      }
      // Example: available 30, glyphs 10 wide, a five-character word. k stops at 3, the first
      // three characters make a line, and the loop restarts at the fourth, recomputing its segment
      // from there.
      if (line_empty && line_width + core_width > available_) {
        // A word wider than the line: as many characters as fit, at least one.
        size_t k = i;
        int width = line_width;
        while (k < core_end && (k == i || width + glyphs_[k].width <= available_))
          width += glyphs_[k++].width;
        if (k < core_end) {
          EmitLine(line_begin, k);
          line_begin = i = k;
          line_width = 0;
          continue;
        }
      }
      line_width += WidthOf(i, end);
      if (core_end > i) line_empty = false;
      i = end;
    }
    EmitLine(line_begin, n);
  }

  void EmitLine(size_t begin, size_t end) {
    while (end > begin && IsBreakingSpace(glyphs_[end - 1].c)) --end;
    const int top = Top();
    int x = left_;
    for (size_t i = begin; i < end;) {
      size_t j = i;
      std::u32string text;
      int width = 0;
      for (; j < end && glyphs_[j].link == glyphs_[i].link; ++j) {
        text.push_back(glyphs_[j].c);
        width += glyphs_[j].width;
      }
      Piece piece;
      piece.box = {x, top, x + width, top + layout_.line_height};
      piece.text = EncodeUtf8(text);
      piece.link = glyphs_[i].link;
      AddPiece(std::move(piece));
      x += width;
      i = j;
    }
    ++lines_;
  }

  void AddPiece(Piece piece) {
    const int link = piece.link;
    if (link >= 0 && size_t(link) < layout_.link_bounds.size()) {
      Box& bounds = layout_.link_bounds[size_t(link)];
      // A link split over lines gets one rectangle enclosing all its pieces, while link_pieces
      // records each piece's index, taken before the push.
      if (bounds.Empty()) {
        bounds = piece.box;
      } else {
        bounds.left = std::min(bounds.left, piece.box.left);
        bounds.top = std::min(bounds.top, piece.box.top);
        bounds.right = std::max(bounds.right, piece.box.right);
        bounds.bottom = std::max(bounds.bottom, piece.box.bottom);
      }
      layout_.link_pieces[size_t(link)].push_back(int(layout_.pieces.size()));
    }
    layout_.pieces.push_back(std::move(piece));
  }

  Layout& layout_;
  const LayoutMetrics& metrics_;
  const int width_;
  std::vector<Glyph> glyphs_;
  int left_ = 0;
  int available_ = 1;
  int lines_ = 0;
};

}  // namespace

Layout LayOutPage(const DisplayPage& page, int width, const LayoutMetrics& metrics,
                  TextMeasure& measure) {
  Layout layout;
  layout.line_height = std::max(1, measure.LineHeight());
  layout.link_bounds.resize(page.links.size());
  layout.link_pieces.resize(page.links.size());
  CachedMeasure cached(measure);
  LineBuilder builder(layout, metrics, width);
  for (const DisplayLine& line : page.lines) builder.Add(line, cached);
  // Height is both margins plus every emitted line.
  layout.content_height = 2 * metrics.margin_y + builder.lines() * layout.line_height;
  return layout;
}

}  // namespace tovanel::links
