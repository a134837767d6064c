/*
 * Turns a drop's texts into collected links and returns the rebuilt link page. HTML, or a drop
 * with no address, goes through the filter; a single address is appended as it is.
 */
#include "links/drop_handler.h"

#include "links/dropped_links.h"

namespace tovanel::links {

std::optional<std::string> HandleDrop(const DroppedTexts& dropped, const DropOptions& options,
                                      CollectedLinks& links) {
  if (!options.merge) links.clear();
  std::string source = dropped.url;
  // A "SourceURL:" in the HTML header takes the place of the dropped address as the page's source
  // line.
  if (auto from_header = SourceUrlOfDrop(dropped.html)) source = std::move(*from_header);
  // With neither HTML nor address, `found` stays empty, so nothing is added and std::nullopt is
  // returned after any clearing above.
  if (!dropped.html.empty() || source.empty()) {
    size_t added = 0;
    std::vector<DroppedLink> found;
    if (!dropped.html.empty()) found = LinksOfDroppedHtml(dropped.html, source);
    for (DroppedLink& link : found) {
      if (!options.filter.Passes(link.address, link.text)) continue;
      if (link.text.empty() && !options.allow_empty_text) continue;
      links.push_back({std::move(link.address),
                       link.text.empty() ? std::string(1, '?') : std::move(link.text)});
      ++added;
    }
    if (added == 0) return std::nullopt;
    // The page lists the whole collection, including earlier drops when merging.
    return BuildLinkPage(source, links, options.layout);
  }
  links.push_back({source, dropped.title});
  // A one-element span over the link just appended, so only it is listed.
  return BuildLinkPage(source, std::span<const CollectedLink>(&links.back(), 1), options.layout);
}

}  // namespace tovanel::links
