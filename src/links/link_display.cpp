// The link page as the panel shows it. The page is read with the program's HTML reader; what
// that reader does not report (the font size, which lines are list items) is found here.
#include "links/link_display.h"

#include <algorithm>
#include <cstdlib>

#include "base/text.h"
#include "links/html_page.h"

namespace tovanel::links {
namespace {

// A private-use character put after every <li> tag before the page is read, so that the line
// the reader starts for the list item can be recognised by its first character. Any such
// character the page itself holds is removed first (it has no glyph anyway).
constexpr std::string_view kListMark = "\xEE\x80\x80";  // U+E000

bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

void EraseAll(std::string& text, std::string_view what) {
  for (size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
}

// The end of the tag that starts at `open` (just past its ">"), quoted values passed over.
size_t TagEnd(std::string_view html, size_t open) {
  char quote = 0;
  for (size_t i = open + 1; i < html.size(); ++i) {
    char c = html[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return html.size();
}

bool IsListItemTag(std::string_view html, size_t open) {
  if (!StartsWithIgnoreAsciiCase(html.substr(open), "<li")) return false;
  if (open + 3 >= html.size()) return false;
  char next = html[open + 3];
  return next == '>' || next == '/' || IsAsciiSpace(next);
}

std::string MarkListItems(std::string_view html) {
  std::string source(html);
  EraseAll(source, kListMark);
  std::string out;
  out.reserve(source.size() + 64);
  size_t copied = 0;
  for (size_t open = source.find('<'); open != std::string::npos;
       open = source.find('<', open + 1)) {
    if (!IsListItemTag(source, open)) continue;
    size_t end = TagEnd(source, open);
    out.append(source, copied, end - copied);
    out += kListMark;
    copied = end;
    open = end - 1;
  }
  out.append(source, copied);
  return out;
}

// Blanks, line breaks and tabs of a link's rendered text as single blanks, none at the ends.
std::string EntryText(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (IsAsciiSpace(c)) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

DisplayLine LineOf(const html::Block& block) {
  DisplayLine line;
  for (const html::Run& run : block.runs) {
    if (run.frame >= 0 || run.text.empty()) continue;
    line.runs.push_back({run.text, run.link});
  }
  if (!line.runs.empty() && line.runs.front().text.starts_with(kListMark)) {
    line.list_item = true;
    std::string& first = line.runs.front().text;
    first.erase(0, kListMark.size());
    first.erase(0, std::min(first.size(), first.find_first_not_of(' ')));
  }
  for (DisplayRun& run : line.runs) EraseAll(run.text, kListMark);
  std::erase_if(line.runs, [](const DisplayRun& run) { return run.text.empty(); });
  return line;
}

// "10pt" -> 10, "12px" -> 9; a bare number counts as pixels. False when no number comes.
bool ParseFontSize(std::string_view text, double& points) {
  size_t i = 0;
  while (i < text.size() && IsAsciiSpace(text[i])) ++i;
  if (i >= text.size() || text[i] != ':') return false;
  ++i;
  while (i < text.size() && IsAsciiSpace(text[i])) ++i;
  size_t start = i;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
  if (i == start) return false;
  const double value = std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
  while (i < text.size() && IsAsciiSpace(text[i])) ++i;
  const bool in_points = StartsWithIgnoreAsciiCase(text.substr(i), "pt");
  points = in_points ? value : value * 72.0 / 96.0;
  return value > 0;
}

}  // namespace

double FontPointsOf(std::string_view html) {
  constexpr std::string_view kProperty = "font-size";
  for (size_t open = html.find('<'); open != std::string_view::npos;
       open = html.find('<', open + 1)) {
    const std::string_view tag = html.substr(open, TagEnd(html, open) - open);
    const std::string lower = AsciiLower(tag);
    for (size_t at = lower.find(kProperty); at != std::string::npos;
         at = lower.find(kProperty, at + 1)) {
      double points = 0;
      if (ParseFontSize(tag.substr(at + kProperty.size()), points))
        return std::clamp(points, 6.0, 72.0);
    }
  }
  return kDefaultFontPoints;
}

DisplayPage ReadLinkPage(std::string_view utf8_html) {
  const html::Page page = html::ParsePage(MarkListItems(utf8_html));
  DisplayPage display;
  display.font_points = FontPointsOf(utf8_html);
  for (const html::Block& block : page.blocks) display.lines.push_back(LineOf(block));
  // Trailing empty lines add nothing but height.
  while (!display.lines.empty() && display.lines.back().runs.empty() &&
         !display.lines.back().list_item)
    display.lines.pop_back();
  for (const html::Link& link : page.links) {
    std::string text = link.text;
    EraseAll(text, kListMark);
    display.links.push_back({EntryText(text), link.href});
  }
  return display;
}

std::string EntriesAsText(const std::vector<LinkEntry>& entries) {
  std::string out;
  for (const LinkEntry& entry : entries) {
    if (!out.empty()) out += "\r\n";
    out += entry.text;
    out += '\t';
    out += entry.address;
  }
  return out;
}

}  // namespace tovanel::links
