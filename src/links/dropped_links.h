#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The links of dropped HTML, read from the "HTML Format" text directly (the system clipboard
// is never used for it).
namespace tovanel::links {

// The source address of a drop: the rest of the first line, among the first 12 lines of the
// text (lines end at CR LF, LF or CR), that begins with "SourceURL:" (exact case, at the
// line's first character). std::nullopt when there is none.
std::optional<std::string> SourceUrlOfDrop(std::string_view html_format);

struct DroppedLink {
  std::string address;  // resolved as a browser reports href
  std::string text;     // the rendered text, without the blanks and line ends at its ends
};

// Every anchor and image-map area with an href in the dropped fragment (StartFragment to
// EndFragment when those offsets are valid, otherwise the HTML after the header), in document
// order. Addresses are resolved against the document's first <base href> (itself resolved
// against `source`) or else against `source`; tabs and line ends inside an href are dropped,
// as browsers drop them.
std::vector<DroppedLink> LinksOfDroppedHtml(std::string_view html_format, std::string_view source);

}  // namespace tovanel::links
