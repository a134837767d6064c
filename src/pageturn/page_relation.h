#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/turn_direction.h"
#include "engine/browser_engine.h"
#include "links/html_links.h"

// The page's own word on which page comes next or before: rel="next" or rel="prev" on a <link>
// element or on a link. Sites whose page links carry no fixed label ("下一页>>", "Next »")
// usually declare it.
namespace tovanel::pageturn {

// Whether a rel attribute names the relation of `direction`: its tokens (separated by ASCII
// white space) compared with the letters A to Z folded hold "next", or for the previous page
// "prev" or "previous".
bool DeclaresRelation(std::string_view rel, TurnDirection direction);

// What following the relation does: click a link, or open the address of a <link> element.
struct RelationStep {
  std::unique_ptr<engine::LinkElement> link;
  std::optional<std::string> address;
};

// The first element in document order whose rel names `direction`'s relation. A <link>
// element whose address would run script (javascript:, vbscript:, data:) is passed over.
//
// From `page`, the page reader's reading of the markup, when there is one: a <link> element's
// address resolves against the page's address (`location` when already read) or its <base
// href>; a link is read at its position through the engine and taken only when the engine
// counts as many links as the markup holds and its address there equals the local one, as the
// fast link search checks its candidates. Otherwise, or without markup, the links are scanned
// through the engine, each link's rel read; <link> elements cannot be reached that way.
RelationStep FindPageRelation(engine::Browser& browser, engine::LinkCollection& links, int length,
                              const html::PageLinks* page, std::optional<std::string> location,
                              TurnDirection direction);

}  // namespace tovanel::pageturn
