/*
 * Reaches a page's frames through its browser's current document, which each call fetches afresh:
 * counting embedded objects, getting one as a browser, and formatting its list entry.
 */
#include "pageturn/frames.h"

#include <algorithm>

namespace tovanel::pageturn {

int FrameCount(engine::Browser& browser) {
  std::unique_ptr<engine::Document> document = browser.GetDocument();
  if (!document) return 0;
  // The count is clamped to 0 to kMaxFrames, whatever the document reports.
  return std::clamp(document->CountEmbeddings(kMaxFrames), 0, kMaxFrames);
}

std::unique_ptr<engine::Browser> FrameBrowser(engine::Browser& browser, int index) {
  if (index < 0) return nullptr;
  std::unique_ptr<engine::Document> document = browser.GetDocument();
  if (!document) return nullptr;
  return document->EmbeddedBrowser(index);
}

std::string FrameListEntry(int index, std::string_view frame_address) {
  std::string entry = std::to_string(index + 1);
  entry += "    ";
  entry += frame_address;
  return entry;
}

}  // namespace tovanel::pageturn
