#include "links/dropped_links.h"

#include <algorithm>

#include "base/text.h"
#include "links/html_address.h"
#include "links/html_clip.h"
#include "links/html_page.h"

namespace tovanel::links {
namespace {

constexpr size_t kSourceUrlLines = 12;
constexpr std::string_view kSourceUrlPrefix = "SourceURL:";

bool IsLineBreakOrTab(char c) {
  return c == '\t' || c == '\r' || c == '\n';
}

std::string WithoutLineBreaksAndTabs(std::string_view text) {
  std::string out(text);
  out.erase(std::remove_if(out.begin(), out.end(), IsLineBreakOrTab), out.end());
  return out;
}

// Blanks, tabs, line ends and form feeds, which a link's rendered text has at its ends when
// its markup has them (an image link written on lines of its own renders as " ").
std::string_view TrimHtmlSpace(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// The first <base href> of the document: in the context before the fragment when the fragment
// is marked by offsets, else in the fragment itself. The context is parsed only when it can
// hold one.
std::optional<std::string> BaseHref(const HtmlClip& clip, const html::Page& fragment_page) {
  if (clip.fragment_from_offsets && clip.fragment.data() > clip.html.data()) {
    std::string_view context = clip.html.substr(0, size_t(clip.fragment.data() - clip.html.data()));
    if (AsciiLower(context).find("<base") != std::string::npos) {
      if (auto base = html::ParsePage(context).base_href) return base;
    }
  }
  return fragment_page.base_href;
}

}  // namespace

std::optional<std::string> SourceUrlOfDrop(std::string_view html_format) {
  size_t pos = 0;
  for (size_t line = 0; line < kSourceUrlLines && pos < html_format.size(); ++line) {
    size_t end = html_format.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = html_format.size();
    std::string_view text = html_format.substr(pos, end - pos);
    if (text.substr(0, kSourceUrlPrefix.size()) == kSourceUrlPrefix)
      return std::string(text.substr(kSourceUrlPrefix.size()));
    if (end < html_format.size() && html_format[end] == '\r' && end + 1 < html_format.size() &&
        html_format[end + 1] == '\n')
      ++end;
    pos = end + 1;
  }
  return std::nullopt;
}

std::vector<DroppedLink> LinksOfDroppedHtml(std::string_view html_format, std::string_view source) {
  HtmlClip clip = ReadHtmlClip(html_format);
  html::Page page = html::ParsePage(clip.fragment);
  std::string base(source);
  if (auto base_href = BaseHref(clip, page))
    base = html::ResolveAddress(source, WithoutLineBreaksAndTabs(*base_href));
  std::vector<DroppedLink> links;
  links.reserve(page.links.size());
  for (html::Link& link : page.links) {
    links.push_back({html::ResolveAddress(base, WithoutLineBreaksAndTabs(link.href)),
                     std::string(TrimHtmlSpace(link.text))});
  }
  return links;
}

}  // namespace tovanel::links
