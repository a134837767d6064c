#include "pageturn/page_relation.h"

#include "links/html_address.h"
#include "pageturn/fast_link_search.h"

namespace tovanel::pageturn {
namespace {

bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool SameFolded(std::string_view token, std::string_view lower) {
  if (token.size() != lower.size()) return false;
  for (size_t i = 0; i < token.size(); ++i) {
    char c = token[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// Every link through the engine, reading each one's rel: the first whose rel names the
// relation. A link whose rel cannot be read has none (an image-map area of an older engine);
// one that cannot be had at all ends the scan, as in the label scan.
std::unique_ptr<engine::LinkElement> ScanRelations(engine::LinkCollection& links, int length,
                                                   TurnDirection direction) {
  for (int i = 0; i < length; ++i) {
    std::unique_ptr<engine::LinkElement> link = links.Item(i);
    if (!link) return nullptr;
    std::optional<std::string> rel = link->Rel();
    if (rel && DeclaresRelation(*rel, direction)) return link;
  }
  return nullptr;
}

// An address that runs script instead of naming a page. A browser never follows such a <link>
// itself; opening it through Navigate would run it, so such an element is passed over. (A link
// with one is clicked like any other, as a user's click would run it too.)
bool RunsScript(std::string_view href) {
  while (!href.empty() && static_cast<unsigned char>(href.front()) <= 0x20) href.remove_prefix(1);
  const size_t colon = href.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view scheme = href.substr(0, colon);
  return SameFolded(scheme, "javascript") || SameFolded(scheme, "vbscript") ||
         SameFolded(scheme, "data");
}

}  // namespace

bool DeclaresRelation(std::string_view rel, TurnDirection direction) {
  size_t at = 0;
  while (at < rel.size()) {
    while (at < rel.size() && IsAsciiSpace(rel[at])) ++at;
    size_t end = at;
    while (end < rel.size() && !IsAsciiSpace(rel[end])) ++end;
    const std::string_view token = rel.substr(at, end - at);
    if (direction == TurnDirection::kNext
            ? SameFolded(token, "next")
            : SameFolded(token, "prev") || SameFolded(token, "previous"))
      return true;
    at = end;
  }
  return false;
}

RelationStep FindPageRelation(engine::Browser& browser, engine::LinkCollection& links, int length,
                              const html::PageLinks* page, std::optional<std::string> location,
                              TurnDirection direction) {
  RelationStep step;
  if (page) {
    const html::Relation* found = nullptr;
    for (const html::Relation& relation : page->relations) {
      if (DeclaresRelation(relation.rel, direction) &&
          !(relation.link < 0 && RunsScript(relation.href))) {
        found = &relation;
        break;
      }
    }
    // The markup is the engine's own: a <link> element in it is one of the page. Its links
    // are taken only while the engine counts as many.
    const bool same_count = int(page->links.size()) == length;
    if (!found && same_count) return step;
    if (found && (found->link < 0 || same_count)) {
      if (!location) location = browser.LocationUrl();
      if (!location) return step;
      const std::string base =
          page->base_href ? html::ResolveAddress(*location, *page->base_href) : *location;
      const std::string address = html::ResolveAddress(base, found->href);
      if (found->link < 0) {
        step.address = address;
        return step;
      }
      engine::LinkCollection::LinkRead read = links.ReadLink(found->link);
      if (read.element && read.href && SameAddress(*read.href, address)) {
        step.link = std::move(read.element);
        return step;
      }
      // The engine's link there is another: its view of the page is not the markup's.
    }
  }
  step.link = ScanRelations(links, length, direction);
  return step;
}

}  // namespace tovanel::pageturn
