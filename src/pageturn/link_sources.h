#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Where the rendered text of each link of a page can come from, read from the page's markup as
// the engine hands it out (its own serialization of the page, or the source it was built from).
//
// An engine's text of a link is drawn from the markup between the link's start tag and its
// matching end tag. Without a matching end tag, the link runs to the next one, which every
// parser lets close it. An engine built like the page reader (libxml2) may also keep an <a>
// open past its end tag, when an element it cannot close that way (a <div>, a table cell) was
// opened inside the link; such a link's stretch runs to whichever comes later, its end tag or
// the next link, so it holds the text under either reading. A last link that runs on runs to
// the end of the markup.
namespace tovanel::pageturn {

struct LinkSource {
  std::string href;  // as written, references decoded as the page reader decodes attributes
  bool area = false;
  // The stretch of LinkSources::text the link's rendered text can draw on.
  size_t text_begin = 0;
  size_t text_end = 0;
  // Its rendered text may hold characters that the markup does not show: an image-map area,
  // form controls (their current values), embedded objects, quotations, a character reference
  // that HTML 4 does not name. Such a link is always a candidate.
  bool unseen_text = false;
};

struct LinkSources {
  // The anchors and areas that carry an address, in document order, leaving out those inside
  // elements whose content is not shown as links (scripts, <noscript>, <noframes>, <template>,
  // <textarea>, <title>, inline frames), as the page reader does.
  std::vector<LinkSource> links;
  // The markup's characters outside tags and comments, each as AppendMarkupChar gives it;
  // before a character reference, every character it can stand for (with or without its ";",
  // as HTML 4, HTML 5 and Windows-1252 read it); an image's alternative text at its place.
  std::u32string text;
};

LinkSources ReadLinkSources(std::string_view markup);

}  // namespace tovanel::pageturn
