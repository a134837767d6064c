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

struct PageLinks {
  std::vector<Link> links;               // as ParsePage lists them; their text left empty
  std::optional<std::string> base_href;  // as ParsePage gives it
};

PageLinks ReadLinks(std::string_view utf8);

}  // namespace tovanel::html
