#pragma once
#include <string>
#include <string_view>
#include <vector>

// What the link panel shows, read from the link page's HTML: lines of text and link pieces,
// list items, the font size the page names, and the page's links as the panel's entries.
namespace tovanel::links {

// The size the link page's font line names and the one the panel uses when it names none.
inline constexpr double kDefaultFontPoints = 10.0;

struct DisplayRun {
  std::string text;  // UTF-8; "\u00A0" for a non-breaking space
  int link = -1;     // index into DisplayPage::links, or -1 for plain text
};

// A line of the page as it starts on a new line (wrapping may split it further).
struct DisplayLine {
  std::vector<DisplayRun> runs;  // empty for an empty line (<br><br>)
  bool list_item = false;        // starts with a bullet, and its lines are indented
};

// One entry of the panel: a link of the page.
struct LinkEntry {
  std::string text;     // its rendered text, trimmed, line breaks and tabs as blanks
  std::string address;  // its href as written
};

struct DisplayPage {
  double font_points = kDefaultFontPoints;
  std::vector<DisplayLine> lines;
  std::vector<LinkEntry> links;  // in document order
};

// Reads a link page. Any text gives some page; a page with no font size gets the default.
DisplayPage ReadLinkPage(std::string_view utf8_html);

// The first "font-size:" the markup names, in points ("10pt", "12px" = 9 points), kept within
// 6 to 72 points; kDefaultFontPoints when it names none.
double FontPointsOf(std::string_view utf8_html);

// The entries as lines "text<TAB>address", joined by CR LF: the "copy all links" text.
std::string EntriesAsText(const std::vector<LinkEntry>& entries);

}  // namespace tovanel::links
