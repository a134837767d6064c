#include "links/link_page.h"

namespace tovanel::links {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Appends `text` to `out` with the characters that would end a text or an attribute value
// written as entities. Runs without one are appended whole.
void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    std::string_view entity;
    switch (text[i]) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '"':
        if (attribute) entity = "&quot;";
        break;
      default:
        break;
    }
    if (entity.empty()) continue;
    out.append(text.substr(run, i - run));
    out.append(entity);
    run = i + 1;
  }
  out.append(text.substr(run));
}

std::string Escape(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  AppendEscaped(out, text, attribute);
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
  size_t bytes = 64;
  for (const CollectedLink& link : links) bytes += link.address.size() + link.text.size() + 32;
  page.reserve(bytes);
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
    page += "<a href=\"";
    AppendEscaped(page, link.address, true);
    page += "\">";
    AppendEscaped(page, link.text, false);
    page += "</a>";
    if (layout == LinkLayout::kHorizontal) page += "&nbsp;&nbsp;";
    page += kLineEnd;
  }
  page += "</font>";
  page += kLineEnd;
  return page;
}

}  // namespace tovanel::links
