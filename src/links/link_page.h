#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The collected links and the page that shows them in the link panel.
namespace tovanel::links {

// One collected link: its address and its display text. Drops and the similar-link watch
// append to one list of these; duplicates are allowed. Never stored on disk.
struct CollectedLink {
  std::string address;
  std::string text;
};
using CollectedLinks = std::vector<CollectedLink>;

enum class LinkLayout {
  kHorizontal,  // links side by side, two non-breaking spaces apart
  kVertical,    // one list item per link
};

// The link page: lines, each ended by CR LF:
//   <html>
//   <font style="font-size:10pt">
//   <a href="SOURCE">摘录网址</a><br><br>        only when `source` is given (drops)
//   <a href="ADDRESS">TEXT</a>&nbsp;&nbsp;       one per link, horizontal
//   <li><a href="ADDRESS">TEXT</a>               one per link, vertical
//   </font>
// Addresses and texts are escaped, so no text of a page can add markup to the panel.
std::string BuildLinkPage(const std::optional<std::string>& source,
                          std::span<const CollectedLink> links, LinkLayout layout);

// "&", "<", ">" as character references; for an attribute value in double quotes also '"'.
std::string EscapeHtmlText(std::string_view text);
std::string EscapeHtmlAttribute(std::string_view value);

}  // namespace tovanel::links
