/*
 * Checks ReadLinkPage, which turns the link page's HTML into display lines of runs plus a list of
 * link entries. Also checks the helpers FontPointsOf and EntriesAsText. Written and Entries
 * flatten a page into strings so a whole page compares at once.
 */
#include "links/link_display.h"

#include <gtest/gtest.h>

namespace tovanel::links {
namespace {

// Lines written as in the layout tests: [n:text] for a piece of link n, "~" for a
// non-breaking space, "* " before a list item's text.
std::vector<std::string> Written(const DisplayPage& page) {
  std::vector<std::string> out;
  for (const DisplayLine& line : page.lines) {
    std::string text = line.list_item ? "* " : "";
    for (const DisplayRun& run : line.runs) {
      std::string piece = run.text;
      // U+00A0 is two bytes in UTF-8, so those two bytes are replaced by one "~".
      for (size_t at; (at = piece.find("\u00A0")) != std::string::npos;) piece.replace(at, 2, "~");
      // A negative link index marks a run of plain text.
      text += run.link < 0 ? piece : "[" + std::to_string(run.link) + ":" + piece + "]";
    }
    out.push_back(text);
  }
  return out;
}

std::vector<std::string> Entries(const DisplayPage& page) {
  std::vector<std::string> out;
  for (const LinkEntry& entry : page.links) out.push_back(entry.text + " -> " + entry.address);
  return out;
}

// Source line breaks make no lines. Each br ends a line, so two give an empty line, and li starts
// a list item. Entities are decoded both in text and in addresses.
TEST(LinkDisplay, ReadsTheVerticalLinkPage) {
  const DisplayPage page = ReadLinkPage(
      "<html>\r\n<font style=\"font-size:10pt\">\r\n"
      "<a href=\"http://forum.example/t/1\">摘录网址</a><br><br>\r\n"
      "<li><a href=\"http://forum.example/t/1?page=2\">第二页</a>\r\n"
      "<li><a href=\"http://forum.example/t/1?page=3&amp;x=1\">Page &lt;3&gt;</a>\r\n"
      "</font>\r\n");
  EXPECT_EQ(page.font_points, 10.0);
  EXPECT_EQ(Written(page),
            (std::vector<std::string>{"[0:摘录网址]", "", "* [1:第二页]", "* [2:Page <3>]"}));
  EXPECT_EQ(Entries(page),
            (std::vector<std::string>{"摘录网址 -> http://forum.example/t/1",
                                      "第二页 -> http://forum.example/t/1?page=2",
                                      "Page <3> -> http://forum.example/t/1?page=3&x=1"}));
}

TEST(LinkDisplay, ReadsTheHorizontalLinkPage) {
  const DisplayPage page = ReadLinkPage(
      "<html>\r\n<font style=\"font-size:10pt\">\r\n"
      "<a href=http://a.example/1>下一页</a>&nbsp;&nbsp;\r\n"
      "<a href=http://a.example/2>Next page</a>&nbsp;&nbsp;\r\n"
      "</font>\r\n");
  // The CRLF between the anchors becomes one blank, while the no-break spaces stay.
  EXPECT_EQ(Written(page), (std::vector<std::string>{"[0:下一页]~~ [1:Next page]~~"}));
  EXPECT_EQ(Entries(page), (std::vector<std::string>{"下一页 -> http://a.example/1",
                                                     "Next page -> http://a.example/2"}));
}

TEST(LinkDisplay, EntryTextsAreOneLineAndTheMarkOfListItemsNeverShows) {
  const DisplayPage page = ReadLinkPage(
      "<li>\r\n<a href=x> two<br>lines\t</a><li><a href=y>\xEE\x80\x80mark</a>"
      "<p>\xEE\x80\x80not a list item</p><LI class=z><a href=w>upper</a>");
  // A br inside a link splits it over two lines that both keep link 0, with edge blanks trimmed.
  // The three-byte mark is dropped both after li and inside a p, and a p is no list item. li
  // matches in any case and with attributes.
  EXPECT_EQ(Written(page), (std::vector<std::string>{"* [0:two]", "[0:lines]", "* [1:mark]",
                                                     "not a list item", "* [2:upper]"}));
  // In the entry the br becomes one space, so the text stays on one line.
  EXPECT_EQ(Entries(page), (std::vector<std::string>{"two lines -> x", "mark -> y", "upper -> w"}));
}

// Pixels convert at three points to four, so 16px gives 12pt, and sizes are held to 6 to 72
// points. A keyword such as large, or a size written outside a tag, leaves kDefaultFontPoints.
TEST(LinkDisplay, FontSizeTheMarkupNames) {
  struct Case {
    const char* html;
    double points;
  } cases[] = {
      {"<font style=\"font-size:10pt\">x", 10},
      {"<FONT STYLE='FONT-SIZE : 12pt'>x", 12},
      {"<font style=\"font-size:9.5pt\">x", 9.5},
      {"<font style=\"font-size:16px\">x", 12},
      {"<font style=\"color:red; font-size:14pt\">x", 14},
      {"<font style=\"font-size:500pt\">x", 72},  // kept within reason
      {"<font style=\"font-size:1pt\">x", 6},
      {"<font style=\"font-size:large\">x", kDefaultFontPoints},
      {"font-size:20pt <b>as text</b>", kDefaultFontPoints},  // only markup counts
      {"<html>no size", kDefaultFontPoints},
      {"", kDefaultFontPoints},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(FontPointsOf(c.html), c.points) << c.html;
}

TEST(LinkDisplay, EntriesAsTextIsOneLinePerLink) {
  // Each entry is text, tab, address. Entries are joined by CRLF with none after the last, and an
  // empty text leaves the line starting with the tab.
  EXPECT_EQ(EntriesAsText({{"甲", "http://a/"}, {"B c", "http://b/?q=1"}, {"", "http://c/"}}),
            "甲\thttp://a/\r\nB c\thttp://b/?q=1\r\n\thttp://c/");
  EXPECT_EQ(EntriesAsText({}), "");
}

TEST(LinkDisplay, AnyTextGivesSomePage) {
  // Truncated tags, bad bytes and a '>' inside a quoted attribute must still give the default size
  // and no empty runs.
  for (const char* html : {"", "<", "<li", "<li>", "<a href=", "\xFF\xFE", "<li x='>'>a"}) {
    const DisplayPage page = ReadLinkPage(html);
    EXPECT_EQ(page.font_points, kDefaultFontPoints) << html;
    for (const DisplayLine& line : page.lines)
      for (const DisplayRun& run : line.runs) EXPECT_FALSE(run.text.empty()) << html;
  }
}

}  // namespace
}  // namespace tovanel::links
