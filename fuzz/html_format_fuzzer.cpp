// Dropped "HTML Format" text: the header, the fragment, its links and the link page built
// from them.
#include <algorithm>

#include "fuzz_support.h"
#include "links/drop_handler.h"
#include "links/dropped_links.h"
#include "links/html_clip.h"

using namespace tovanel::links;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = tovanel::fuzz::Bytes(data, size);
  HtmlClip clip = ReadHtmlClip(text);
  // The views lie inside the text.
  auto inside = [&](std::string_view part) {
    return part.empty() ||
           (part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size());
  };
  FUZZ_CHECK(inside(clip.html) && inside(clip.fragment));
  FUZZ_CHECK(clip.header_end <= text.size());

  CollectedLinks links;
  DropOptions options;
  options.allow_empty_text = (size & 1) != 0;
  options.layout = (size & 2) != 0 ? LinkLayout::kVertical : LinkLayout::kHorizontal;
  auto page = HandleDrop({"", "", std::string(text)}, options, links);
  FUZZ_CHECK(page.has_value() == !links.empty());
  if (page) {
    // No text or address of the drop can add markup: every "<" and ">" of the page is ours.
    size_t tags = 7 + (options.layout == LinkLayout::kVertical ? 3 : 2) * links.size();
    FUZZ_CHECK(size_t(std::count(page->begin(), page->end(), '<')) == tags);
    FUZZ_CHECK(size_t(std::count(page->begin(), page->end(), '>')) == tags);
  }
  return 0;
}
