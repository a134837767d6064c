#pragma once
#include <windows.h>

#include <vector>

#include "browser.h"

namespace tovanel::testbrowser {

// Where a link was drawn, to follow it when the user clicks there.
struct LinkHit {
  RECT rect;
  Ref<Document> document;
  int link;
};

// Draws a browser's page plainly: headings larger, links blue and underlined, a page whose
// content is all selected in the selection colours, frames side by side or one above the
// other, inline frames as boxes. Text wraps at words, and anywhere in Chinese text.
void PaintPage(HDC dc, RECT area, Browser& browser, int scroll, std::vector<LinkHit>& hits);

}  // namespace tovanel::testbrowser
