#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/collation.h"
#include "engine/browser_engine.h"
#include "links/link_filter.h"
#include "links/link_page.h"

// The similar-link watch: every tick of the tool window's timer it reads the links of the page
// the chosen browser shows and adds those that pass the filter and are not yet collected.
namespace tovanel::links {

// One link as the browser's page gives it.
struct PageLink {
  std::string address;  // href
  std::string text;     // outerText
};

struct WatchOptions {
  bool find_similar = false;  // "寻找相似的链接"
  bool keep_history = false;  // "保留历史": the collected links are not emptied per scan
  LinkFilter filter;
  LinkLayout layout = LinkLayout::kHorizontal;
};

// The watch runs only while switched on and an address filter is set.
inline bool WatchIsOn(const WatchOptions& options) {
  return options.find_similar && !options.filter.address_must_contain.empty();
}

// Reads the links of `browser`'s top-level page, in document order. std::nullopt when the
// document or its links collection cannot be had; a link whose address or text cannot be read
// is left out.
std::optional<std::vector<PageLink>> ReadPageLinks(engine::Browser& browser);

// Applies one scan's links to the collected links: empties them unless history is kept, then
// appends each link whose address has no "#", passes the filter, has text and is not collected
// yet (addresses compared by `collation` without regard to letter case). Returns the link page to
// show (without the source line) when something was added; std::nullopt leaves the panel as it is.
// Costs one pass over the collected and one over the page's links.
std::optional<std::string> ApplyPageLinks(std::span<const PageLink> page,
                                          const WatchOptions& options, const Collation& collation,
                                          CollectedLinks& links);

}  // namespace tovanel::links
