#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The "HTML Format" layout of dragged and copied HTML: a header of "Name:value" lines
// (Version, StartHTML, EndHTML, StartFragment, EndFragment, SourceURL, ...), then the HTML
// document. The four offsets count bytes from the start of the block; the fragment is the
// part the user selected, the rest of the document its context.
namespace tovanel::links {

struct HtmlClip {
  std::string version;     // "" when absent
  std::string source_url;  // "" when absent
  // The offsets as written: std::nullopt when absent or not a number (negative, too large).
  std::optional<size_t> start_html, end_html, start_fragment, end_fragment;
  size_t header_end = 0;  // where the first line that is no header line starts
  // The document: StartHTML to EndHTML when both lie after the header and in order, otherwise
  // everything after the header.
  std::string_view html;
  // The selection: StartFragment to EndFragment under the same rule, otherwise `html`.
  std::string_view fragment;
  bool fragment_from_offsets = false;
};

// Reads the header of `text` (the block up to its terminating NUL; see TextBeforeNul).
// The views of the result point into `text`. Never reads past its end, whatever the offsets
// say.
HtmlClip ReadHtmlClip(std::string_view text);

}  // namespace tovanel::links
