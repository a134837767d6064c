/*
 * Paints a browser's current document into a rectangle of a device context with GDI and records
 * where each link landed. PaintPage rejects empty rectangles and hands the work to a PageDrawing.
 * The PageDrawing fills the background, then either splits the area among the document's frames or
 * walks the page's blocks top to bottom, moving a vertical cursor y_ down as it goes. Frames and
 * inline frames are drawn by calling PaintPage again for the nested browser, so one hits vector
 * collects the links of every nested document in drawing order. Fonts are created once per process
 * and shared by every drawing.
 */
#include "painter.h"

#include <string>

#include "document.h"

namespace tovanel::testbrowser {
namespace {

// Gap in pixels kept between the area's left, right and top edges and the text.
constexpr int kMargin = 8;
// Fixed height of an inline frame's box; the nested page is clipped to it however long it is.
constexpr int kInlineFrameHeight = 170;

// A negative height asks GDI for that character height in pixels rather than cell height.
HFONT MakeFont(int pixels, int weight, bool underline) {
  // SimSun has the Chinese glyphs; Wine's prefix maps it to WenQuanYi Micro Hei.
  return CreateFontW(-pixels, 0, 0, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"SimSun");
}

struct Fonts {
  HFONT text = MakeFont(16, FW_NORMAL, false);
  HFONT link = MakeFont(16, FW_NORMAL, true);
  HFONT heading[3] = {MakeFont(28, FW_BOLD, false), MakeFont(22, FW_BOLD, false),
                      MakeFont(18, FW_BOLD, false)};
  // Level 0 or below means body text. Levels 1 and 2 get their own fonts, and level 3 and above
  // share the smallest heading font, e.g. level 5 gives heading[2].
  HFONT ForBlock(int heading_level) const {
    if (heading_level <= 0) return text;
    return heading[heading_level > 3 ? 2 : heading_level - 1];
  }
};

const Fonts& TheFonts() {
  // Built on first use, so the fonts are created once and never deleted.
  static const Fonts fonts;  // for the life of the process
  return fonts;
}

// Cuts text into the pieces a line may break between: words of Latin script, single blanks,
// and single characters of Chinese (and any other wide) script.
std::vector<std::wstring> BreakUnits(const std::wstring& text) {
  std::vector<std::wstring> units;
  for (size_t i = 0; i < text.size();) {
    wchar_t c = text[i];
    if (c == L' ' || c >= 0x2E80) {
      // A blank or wide character is a unit by itself; a high surrogate takes the following code
      // unit with it, so a character outside the basic plane is not split.
      size_t length = (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
      units.push_back(text.substr(i, length));
      i += length;
      continue;
    }
    // Anything else runs up to the next blank or wide character, e.g. "ab 中c" gives "ab", " ",
    // "中", "c".
    size_t end = i;
    while (end < text.size() && text[end] != L' ' && text[end] < 0x2E80) ++end;
    units.push_back(text.substr(i, end - i));
    i = end;
  }
  return units;
}

// One pass of drawing: holds the colours chosen from the selection state and the y of the next
// line, and appends each drawn link's rectangle to hits_.
class PageDrawing {
 public:
  PageDrawing(HDC dc, RECT area, Browser& browser, std::vector<LinkHit>& hits)
      : dc_(dc), area_(area), browser_(browser), hits_(hits) {
    // A page is either wholly selected, and then drawn in the system highlight colours, or not
    // selected at all.
    selected_ = browser.selected_all();
    back_ = selected_ ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255);
    text_ = selected_ ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0);
    link_ = selected_ ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 204);
  }

  // scroll shifts the first line up by that many pixels. Blocks above the top are still laid out
  // so that y_ stays right, but drawing stops once y_ passes the bottom.
  void Draw(int scroll) {
    HBRUSH back = CreateSolidBrush(back_);
    FillRect(dc_, &area_, back);
    DeleteObject(back);
    Ref<Document> document = browser_.document();
    // With no document only the background is painted.
    if (!document) return;
    const html::Page& page = document->page().page;
    if (page.frameset) {
      DrawFrameset(*document);
      return;
    }
    // Saving and restoring keeps the clip and background mode out of the caller's DC, which
    // matters when this drawing is a nested frame's.
    int saved = SaveDC(dc_);
    IntersectClipRect(dc_, area_.left, area_.top, area_.right, area_.bottom);
    SetBkMode(dc_, TRANSPARENT);
    y_ = area_.top + kMargin - scroll;
    // An empty page shows its address in grey instead.
    if (page.blocks.empty()) DrawBlank(document->page().address);
    for (const html::Block& block : page.blocks) {
      if (y_ > area_.bottom) break;
      DrawBlock(*document, block);
    }
    RestoreDC(dc_, saved);
  }

 private:
  void DrawFrameset(const Document& document) {
    const auto& frames = document.frames();
    if (frames.empty()) return;
    bool columns = document.page().page.frameset_columns;
    int n = int(frames.size());
    // Each pane's edges come from integer division of the whole span, so the panes tile without
    // gaps, e.g. span 1000 and 3 frames give 0-333, 333-666, 666-1000.
    int span = columns ? area_.right - area_.left : area_.bottom - area_.top;
    for (int i = 0; i < n; ++i) {
      RECT pane = area_;
      if (columns) {
        pane.left = area_.left + span * i / n;
        pane.right = area_.left + span * (i + 1) / n;
      } else {
        pane.top = area_.top + span * i / n;
        pane.bottom = area_.top + span * (i + 1) / n;
      }
      FrameRect(dc_, &pane, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      // Shrinking by one pixel keeps the nested page inside the gray border; frames are always
      // drawn unscrolled.
      InflateRect(&pane, -1, -1);
      PaintPage(dc_, pane, *frames[size_t(i)], 0, hits_);
    }
  }

  void DrawBlank(const std::string& address) {
    SelectObject(dc_, TheFonts().text);
    SetTextColor(dc_, RGB(128, 128, 128));
    std::wstring text = ToWide(address);
    TextOutW(dc_, area_.left + kMargin, y_, text.c_str(), int(text.size()));
  }

  void DrawBlock(const Document& document, const html::Block& block) {
    HFONT block_font = TheFonts().ForBlock(block.heading);
    SelectObject(dc_, block_font);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc_, &metrics);
    // Line height is the font's height plus 6 pixels of leading.
    int line_height = metrics.tmHeight + 6;
    int left = area_.left + kMargin;
    int right = area_.right - kMargin;
    int x = left;
    for (const html::Run& run : block.runs) {
      // A run with a frame index stands for an inline frame and has no text of its own.
      if (run.frame >= 0) {
        DrawInlineFrame(document, run.frame);
        continue;
      }
      bool is_link = run.link >= 0;
      SelectObject(dc_, is_link ? TheFonts().link : block_font);
      SetTextColor(dc_, is_link ? link_ : text_);
      for (const std::wstring& unit : BreakUnits(ToWide(run.text))) {
        bool blank = unit == L" ";
        // Blanks at the start of a line are dropped.
        if (blank && x == left) continue;
        SIZE size = {};
        GetTextExtentPoint32W(dc_, unit.c_str(), int(unit.size()), &size);
        // A unit that does not fit starts a new line unless it is already first on its line, so an
        // overlong word overflows instead of wrapping forever; a blank that causes the break is
        // dropped.
        if (x + size.cx > right && x > left) {
          x = left;
          y_ += line_height;
          if (blank) continue;
        }
        // Past the bottom nothing more can show, so the rest of the block is skipped, and Draw's
        // own check stops the next block too.
        if (y_ > area_.bottom) return;
        // Lines scrolled wholly above the area are measured but neither drawn nor recorded as
        // hits.
        if (y_ + line_height > area_.top) {
          TextOutW(dc_, x, y_, unit.c_str(), int(unit.size()));
          // The hit holds the document the link belongs to, which for a frame is the nested
          // document rather than the top one.
          if (is_link)
            hits_.push_back({{x, y_, x + size.cx, y_ + line_height}, Ref<Document>(
                             const_cast<Document*>(&document)), run.link});
        }
        x += size.cx;
      }
    }
    // Headings get 6 extra pixels below them and other blocks 2; a block with no runs still takes
    // one line.
    y_ += line_height + (block.heading ? 6 : 2);
  }

  void DrawInlineFrame(const Document& document, int index) {
    const auto& frames = document.frames();
    RECT box = {area_.left + kMargin, y_, area_.right - kMargin, y_ + kInlineFrameHeight};
    FrameRect(dc_, &box, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    InflateRect(&box, -1, -1);
    // An index beyond the document's frames leaves the box empty.
    if (size_t(index) < frames.size()) {
      int saved = SaveDC(dc_);
      PaintPage(dc_, box, *frames[size_t(index)], 0, hits_);
      RestoreDC(dc_, saved);
    }
    y_ += kInlineFrameHeight + 6;
  }

  HDC dc_;
  RECT area_;
  Browser& browser_;
  std::vector<LinkHit>& hits_;
  bool selected_ = false;
  COLORREF back_, text_, link_;
  int y_ = 0;
};

}  // namespace

void PaintPage(HDC dc, RECT area, Browser& browser, int scroll, std::vector<LinkHit>& hits) {
  // An empty or inverted rectangle draws nothing, which also stops the recursion into frames too
  // small to show.
  if (area.right <= area.left || area.bottom <= area.top) return;
  PageDrawing(dc, area, browser, hits).Draw(scroll);
}

}  // namespace tovanel::testbrowser
