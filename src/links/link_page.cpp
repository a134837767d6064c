#include "links/link_page.h"

#include <array>
#include <cstdint>

namespace tovanel::links {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// What each byte becomes when it would end a text (1) or also an attribute value (2); a
// table, because the link page of a long watch runs to megabytes and every byte is looked at.
constexpr std::array<uint8_t, 256> kEscapeClass = [] {
  std::array<uint8_t, 256> table{};
  table[uint8_t('&')] = table[uint8_t('<')] = table[uint8_t('>')] = 1;
  table[uint8_t('"')] = 2;
  return table;
}();

std::string_view Entity(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    default:
      return "&quot;";
  }
}

// Appends `text` to `out` with the characters that would end a text or an attribute value
// written as entities. Runs without one are appended whole.
void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
  const uint8_t escaped = attribute ? 2 : 1;
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t kind = kEscapeClass[uint8_t(text[i])];
    if (kind == 0 || kind > escaped) continue;
    out.append(text.substr(run, i - run));
    out.append(Entity(text[i]));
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
