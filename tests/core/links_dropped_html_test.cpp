/*
 * Checks how dropped "HTML Format" text is read: ReadHtmlClip splits the header from the document
 * and picks the fragment by its offsets, SourceUrlOfDrop finds the source line, and
 * LinksOfDroppedHtml lists the fragment's links with resolved addresses and rendered text. Most
 * texts come from HtmlFormat, which writes a header whose offsets match the body it builds. The
 * cases that write headers by hand test offsets that do not fit the text.
 */
#include <gtest/gtest.h>

#include "links/dropped_links.h"
#include "links/html_clip.h"
#include "testing/dragged_data_blocks.h"

namespace tovanel::links {
namespace {

using namespace std::string_literals;

// Addresses and Texts project a link list onto one field, in document order, so a whole list
// compares in one EXPECT_EQ.
std::vector<std::string> Addresses(const std::vector<DroppedLink>& links) {
  std::vector<std::string> out;
  for (const DroppedLink& link : links) out.push_back(link.address);
  return out;
}
std::vector<std::string> Texts(const std::vector<DroppedLink>& links) {
  std::vector<std::string> out;
  for (const DroppedLink& link : links) out.push_back(link.text);
  return out;
}

TEST(HtmlClip, ReadsHeaderAndTakesFragmentByOffsets) {
  std::string text =
      HtmlFormat("<b>sel</b>", "http://s.example/", "<html><body>before", "after</body></html>");
  HtmlClip clip = ReadHtmlClip(text);
  EXPECT_EQ(clip.version, "0.9");
  EXPECT_EQ(clip.source_url, "http://s.example/");
  EXPECT_TRUE(clip.fragment_from_offsets);
  EXPECT_EQ(clip.fragment, "<b>sel</b>");
  EXPECT_EQ(clip.html, "<html><body>before<b>sel</b>after</body></html>");
  // header_end is the index just past the header, so the document begins there.
  EXPECT_EQ(text.substr(clip.header_end, 6), "<html>");
}

// Each header below gives offsets that cannot frame a range inside the 15-byte body, or gives
// none. The reader must then ignore them and use everything after the header as both document and
// fragment. In "reversed", for one, the start of 60 lies past the end of 54.
TEST(HtmlClip, OffsetsThatLieFallBackToTheHtmlAfterTheHeader) {
  const std::string body = "<a href=x>x</a>";
  struct Case {
    const char* name;
    std::string header;
  } cases[] = {
      {"none", "Version:1.0\r\n"},
      {"past the end", "StartFragment:0000000040\r\nEndFragment:0000009999\r\n"},
      {"reversed", "StartFragment:0000000060\r\nEndFragment:0000000054\r\n"},
      {"inside the header", "StartFragment:0000000000\r\nEndFragment:0000000010\r\n"},
      {"negative", "StartFragment:-1\r\nEndFragment:-1\r\n"},
      {"not numbers", "StartFragment:abc\r\nEndFragment:12x\r\n"},
      {"huge", "StartFragment:99999999999999999999999\r\nEndFragment:99999999999999999999999\r\n"},
      {"only one", "StartFragment:0000000040\r\n"},
      {"empty values", "StartFragment:\r\nEndFragment:\r\n"},
  };
  for (const Case& c : cases) {
    std::string text = c.header + body;
    HtmlClip clip = ReadHtmlClip(text);
    EXPECT_FALSE(clip.fragment_from_offsets) << c.name;
    EXPECT_EQ(clip.fragment, body) << c.name;
    EXPECT_EQ(clip.html, body) << c.name;
  }
}

// The header is the run of leading Name:value lines whose name is letters only, and the first
// other line starts the document. One line break of any kind ends a header line, so in the CRLF
// CRLF case the second break stays in the document.
TEST(HtmlClip, HeaderEndsAtTheFirstLineThatIsNoHeaderLine) {
  struct Case {
    std::string text;
    std::string html;
  } cases[] = {
      {"", ""},
      {"<p>no header", "<p>no header"},
      {"Version:0.9", ""},                                      // nothing but a header line
      {"Version:0.9\n<p>x", "<p>x"},                            // LF alone
      {"Version:0.9\r<p>x", "<p>x"},                            // CR alone
      {"Version:0.9\r\n\r\n<p>x", "\r\n<p>x"},                  // an empty line ends it
      {"Version:0.9\r\nNot a name:x\r\n", "Not a name:x\r\n"},  // a name of letters only
      {":x\r\n<p>", ":x\r\n<p>"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadHtmlClip(c.text).html, c.html) << c.text;
}

TEST(HtmlClip, HtmlRangeByOffsetsWithLeadingZeros) {
  // %040zu pads to a fixed 40 digits and %04zu to 4, so the header has the same length for every
  // start and end that fit those widths.
  auto text_with = [](size_t start, size_t end) {
    char header[128];
    std::snprintf(header, sizeof header, "StartHTML:%040zu\r\nEndHTML:%04zu\r\n", start, end);
    return std::string(header) + "<p>x</p>";
  };
  // "StartHTML:" plus 40 digits plus CRLF is 52 bytes, and "EndHTML:" plus 4 digits plus CRLF is
  // 14, so the header is 66. The 8 subtracted is "<p>x</p>".
  const size_t header = text_with(0, 0).size() - 8;
  // The range 66 to 69 covers just "<p>", so the leading zeros must not change the numbers.
  HtmlClip clip = ReadHtmlClip(text_with(header, header + 3));
  EXPECT_EQ(clip.start_html, header);
  EXPECT_EQ(clip.html, "<p>");
  EXPECT_EQ(clip.fragment, "<p>");  // no fragment offsets: the whole document
  // Offsets inside the header do not count.
  EXPECT_EQ(ReadHtmlClip(text_with(header - 5, header + 3)).html, "<p>x</p>");
}

// The source comes from a line that starts with exactly "SourceURL:" at its first character, and
// only within the first twelve lines, empty ones counted. The first such line wins, and an empty
// value gives an empty string rather than no source.
TEST(DroppedHtml, SourceUrlRule) {
  struct Case {
    std::string text;
    std::optional<std::string> source;
  } cases[] = {
      {"", std::nullopt},
      {"SourceURL:http://a/", "http://a/"},
      {"SourceURL:", ""},
      {"Version:0.9\r\nSourceURL:http://a/\r\nSourceURL:http://b/", "http://a/"},
      {"sourceurl:http://a/", std::nullopt},                    // exact case
      {" SourceURL:http://a/", std::nullopt},                   // at the first character
      {"a\rb\nc\r\nSourceURL:x", "x"},                          // every kind of line end
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\nSourceURL:x", "x"},  // 12th line
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\nSourceURL:x", std::nullopt},  // 13th
      {"\n\n\n\n\n\n\n\n\n\n\n\nSourceURL:x", std::nullopt},                 // empty lines count
  };
  for (const Case& c : cases) EXPECT_EQ(SourceUrlOfDrop(c.text), c.source) << c.text;
}

// Only links between the fragment markers count, and area elements count as links. An anchor with
// no href is skipped. Text collapses runs of blanks, trims the ends, gains nothing from a trailing
// br, decodes entities and keeps the no-break space from &nbsp;. An area gives empty text even
// with alt.
TEST(DroppedHtml, LinksOfTheFragmentInDocumentOrderWithRenderedText) {
  std::string text = HtmlFormat(
      "<p><a href=\"/a\">  A  <b>bold</b>\n</a> <map><area href=\"m.html\" alt=m></map>"
      "<a name=anchor>no href</a><a href=\"b.html\">B<br></a><a href=c>&lt;C&gt; &amp; &nbsp;</a>",
      "http://s.example/dir/page.html",
      "<html><body><a href=\"/before\">outside</a><!--StartFragment-->",
      "<!--EndFragment--><a href=\"/after\">outside</a></body></html>");
  auto links = LinksOfDroppedHtml(text, "http://s.example/dir/page.html");
  EXPECT_EQ(Addresses(links),
            (std::vector<std::string>{"http://s.example/a", "http://s.example/dir/m.html",
                                      "http://s.example/dir/b.html", "http://s.example/dir/c"}));
  EXPECT_EQ(Texts(links), (std::vector<std::string>{"A bold", "", "B", "<C> & \u00a0"}));
}

// Each href resolves against the page address passed in. Entities are decoded, outer blanks
// trimmed and inner tabs and line ends removed. A scheme-relative address takes the base's scheme,
// and javascript: and mailto: stay untouched.
TEST(DroppedHtml, AddressesResolveAsABrowserReportsThem) {
  struct Case {
    const char* href;
    const char* address;
  } cases[] = {
      {"http://abs.example/x", "http://abs.example/x"},
      {"../up.html", "http://s.example/up.html"},
      {"?q=1&amp;r=2", "http://s.example/d/p.html?q=1&r=2"},
      {"#top", "http://s.example/d/p.html#top"},
      {"", "http://s.example/d/p.html"},
      {"//cdn.example/i", "http://cdn.example/i"},
      {"  spaced.html  ", "http://s.example/d/spaced.html"},
      {"bro&#10;ken\t.html", "http://s.example/d/broken.html"},  // tabs and line ends dropped
      {"javascript:void(0)", "javascript:void(0)"},
      {"mailto:a@b.example", "mailto:a@b.example"},
  };
  for (const Case& c : cases) {
    std::string fragment = "<a href=\"" + std::string(c.href) + "\">t</a>";
    // HtmlFormat without a source writes no SourceURL line, so the second argument alone supplies
    // the base here.
    auto links = LinksOfDroppedHtml(HtmlFormat(fragment), "http://s.example/d/p.html");
    ASSERT_EQ(links.size(), 1u) << c.href;
    EXPECT_EQ(links[0].address, c.address) << c.href;
  }
  // Without a source and a base, an address stays as written.
  EXPECT_EQ(Addresses(LinksOfDroppedHtml(HtmlFormat("<a href=\"rel.html\">t</a>"), "")),
            (std::vector<std::string>{"rel.html"}));
}

TEST(DroppedHtml, BaseHrefOfTheDocumentWins) {
  // In the context before the fragment, itself relative to the source.
  auto links = LinksOfDroppedHtml(
      HtmlFormat("<a href=\"x.html\">x</a>", "http://s.example/a/b.html",
                 "<html><head><BASE HREF=\"/other/\"></head><body><!--StartFragment-->"),
      "http://s.example/a/b.html");
  EXPECT_EQ(Addresses(links), (std::vector<std::string>{"http://s.example/other/x.html"}));
  // In the fragment, when the header marks none.
  links = LinksOfDroppedHtml("Version:0.9\r\n<base href=\"http://b.example/k/\"><a href=y>y</a>",
                             "http://s.example/");
  EXPECT_EQ(Addresses(links), (std::vector<std::string>{"http://b.example/k/y"}));
}

// Offsets of 99999 lie past the end of this short text, so both links after the header are read.
TEST(DroppedHtml, WithoutValidOffsetsTheWholeHtmlAfterTheHeaderCounts) {
  std::string text =
      "Version:0.9\r\nStartFragment:0000099999\r\nEndFragment:0000099999\r\n"
      "SourceURL:http://s.example/\r\n<a href=1>one</a><a href=2>two</a>";
  EXPECT_EQ(Addresses(LinksOfDroppedHtml(text, "http://s.example/")),
            (std::vector<std::string>{"http://s.example/1", "http://s.example/2"}));
  // Bytes that are not UTF-8 do not stop the reading.
  text = "Version:0.9\r\n<a href=a>\xff\xfe</a><a href=b>b\0</a>"s;
  // The s suffix keeps the embedded NUL in the string. Each bad byte, and the NUL, becomes U+FFFD.
  EXPECT_EQ(Texts(LinksOfDroppedHtml(text, "")),
            (std::vector<std::string>{"\uFFFD\uFFFD", "b\uFFFD"}));
}

}  // namespace
}  // namespace tovanel::links
