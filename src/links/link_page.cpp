#include "links/link_page.h"

namespace tovanel::links {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string Escape(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        if (attribute) {
          out += "&quot;";
          break;
        }
        [[fallthrough]];
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string EscapeHtmlText(std::string_view text) {
  return Escape(text, false);
}
std::string EscapeHtmlAttribute(std::string_view value) {
  return Escape(value, true);
}

std::string BuildLinkPage(const std::optional<std::string>& source,
                          std::span<const CollectedLink> links, LinkLayout layout) {
  std::string page;
  page += "<html>";
  page += kLineEnd;
  page += "<font style=\"font-size:10pt\">";
  page += kLineEnd;
  if (source) {
    page += "<a href=\"" + EscapeHtmlAttribute(*source) + "\">摘录网址</a><br><br>";
    page += kLineEnd;
  }
  for (const CollectedLink& link : links) {
    if (layout == LinkLayout::kVertical) page += "<li>";
    page += "<a href=\"" + EscapeHtmlAttribute(link.address) + "\">" + EscapeHtmlText(link.text) +
            "</a>";
    if (layout == LinkLayout::kHorizontal) page += "&nbsp;&nbsp;";
    page += kLineEnd;
  }
  page += "</font>";
  page += kLineEnd;
  return page;
}

}  // namespace tovanel::links
