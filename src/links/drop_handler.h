#pragma once
#include <optional>
#include <string>

#include "links/link_filter.h"
#include "links/link_page.h"

// What a drop on the top bar does with the texts the drop target read: the links it carries,
// filtered, join the collected links, and the link page is rebuilt.
namespace tovanel::links {

// The three texts the drop target reads from a dragged object (UTF-8): a dragged address and
// the link's name, or dragged HTML in the "HTML Format" layout. At most one of url and html
// is filled.
struct DroppedTexts {
  std::string url;
  std::string title;
  std::string html;
};

struct DropOptions {
  LinkFilter filter;
  bool merge = false;  // keep the links of earlier drops ("将拖曳链接合并")
  LinkLayout layout = LinkLayout::kHorizontal;  // vertical: "竖排显示"
  bool allow_empty_text = false;  // list links without text, as "?" ("允许空标题链接")
};

// Runs a drop: empties `links` unless merging, then
// - dropped HTML (or nothing: no address either): every link of its fragment that passes the
//   filter and has text (or any text when allowed; "?" stands for none) is appended, and the
//   page lists the whole collected list;
// - a single dropped address: it is appended with the title as its text, unfiltered (an empty
//   title stays empty), and the page lists this link only.
// The page starts with the source line: the "SourceURL:" of the HTML's first 12 lines, else
// the dropped address. Returns the page when the drop added a link; std::nullopt otherwise,
// and the panel keeps what it shows.
std::optional<std::string> HandleDrop(const DroppedTexts& dropped, const DropOptions& options,
                                      CollectedLinks& links);

}  // namespace tovanel::links
