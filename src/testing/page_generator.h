#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Pages of links made up from a seed, for the tests that compare the fast link search with the
// full scan: the link texts hold the labels, their parts, their letters in other cases and as
// character references, around hidden text, images, form controls, line breaks, comments and
// scripts; links nest, lose their end tags, sit beside image-map areas, <noscript> links and
// label text outside any link. The same seed gives the same page.
namespace tovanel::testing {

// A link as an engine that builds the page like a browser's document renders it: nested
// anchors nest, an anchor without an end tag runs to the next one, hidden text is left out,
// references are decoded (also without ";"), images show their alternative text and controls
// their value (each only sometimes, as engines differ), white space is collapsed.
struct PageLink {
  std::string href;  // the attribute's value, decoded
  std::string text;
  bool area = false;
};

struct GeneratedPage {
  std::string markup;           // UTF-8
  std::string label;            // a label worth searching the page for
  std::vector<PageLink> links;  // in document order
  bool has_base = false;        // the page names a <base href>
};

// `max_links` bounds the page's own anchors (areas and nested ones come on top).
GeneratedPage GeneratePage(std::uint32_t seed, int max_links);

// Labels the generated link texts are made of, for searching a page for others than its own.
const std::vector<std::string>& GeneratedLabels();

}  // namespace tovanel::testing
