#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "links/html_page.h"

// The links of a page without the rest of it: for a caller that needs only the links of a page
// that may be large, and needs them fast. The same reading as ParsePage (html_page.h), links
// for links, without building the document tree or its lines of text.
namespace tovanel::html {

// An element that declares how another page relates to this one (rel="next", say): a <link>
// element of the page, or one of its links.
struct Relation {
  std::string rel;   // the rel attribute as written (references decoded)
  std::string href;  // as written, not yet resolved
  int link = -1;     // the position in PageLinks::links of an anchor or area; -1 for a <link>
};

struct PageLinks {
  std::vector<Link> links;               // as ParsePage lists them; their text left empty
  std::optional<std::string> base_href;  // as ParsePage gives it
  // The <link> elements with rel and href, and the links with rel, in document order.
  std::vector<Relation> relations;
};

PageLinks ReadLinks(std::string_view utf8);

}  // namespace tovanel::html
