#pragma once
#include <windows.h>

#include "links/link_panel_model.h"

// How the link panel measures and draws its page with GDI.
namespace tovanel::app {

// The panel's font measured the way it is then drawn.
class GdiTextMeasure final : public links::TextMeasure {
 public:
  explicit GdiTextMeasure(HFONT font);
  ~GdiTextMeasure() override;
  GdiTextMeasure(const GdiTextMeasure&) = delete;
  GdiTextMeasure& operator=(const GdiTextMeasure&) = delete;

  int CharWidth(char32_t c) override;
  int LineHeight() override;

 private:
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

// A memory bitmap the size of the client area, drawn into and copied to the window in one go
// when it goes, so that scrolling and hovering do not flicker.
class BackBuffer {
 public:
  BackBuffer(HDC target, int width, int height);
  ~BackBuffer();
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;
  // Where to draw: the bitmap, or the window itself when no bitmap could be made.
  HDC dc() const { return dc_ && bitmap_ ? dc_ : target_; }

 private:
  HDC target_;
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_ = nullptr;
};

struct PageLook {
  HFONT font;
  HFONT underlined_font;  // the link under the pointer
  int bullet_radius;
};

RECT ToRect(const links::Box& box);

// Draws the part of the page in `area` (client coordinates): plain text in the window's text
// colour, links in blue, the one under the pointer underlined, list bullets as dots and, when
// the window has the focus, a focus rectangle around each piece of the focused entry.
void DrawLinkPage(HDC dc, const links::LinkPanelModel& model, const PageLook& look,
                  const RECT& client, const RECT& area, bool has_focus);

}  // namespace tovanel::app
