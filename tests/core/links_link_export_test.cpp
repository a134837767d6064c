// The collected links written out: the text file and the web page, byte for byte, and the
// extension the chosen type adds to a bare name.
#include "links/link_export.h"

#include <gtest/gtest.h>

namespace tovanel::links {
namespace {

// The UTF-8 byte order mark that begins every text file.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Lines are written text first, address second, though CollectedLinks lists the address first.
// Each tab, CR and LF becomes one space on its own, so "two\r\nthree" gives two spaces between the
// words.
TEST(LinkExport, TextFileHasABomAndOneCrLfLinePerLink) {
  struct Case {
    const char* what;
    CollectedLinks links;
    std::string body;  // after the byte order mark
  } cases[] = {
      {"no links", {}, ""},
      {"one link", {{"http://a/1", "one"}}, "one\thttp://a/1\r\n"},
      {"order kept, duplicates kept",
       {{"http://a/2", "two"}, {"http://a/1", "one"}, {"http://a/2", "two"}},
       "two\thttp://a/2\r\none\thttp://a/1\r\ntwo\thttp://a/2\r\n"},
      {"Chinese as UTF-8",
       {{"http://书/第二章.html", "第二章"}},
       "\xE7\xAC\xAC\xE4\xBA\x8C\xE7\xAB\xA0\thttp://书/第二章.html\r\n"},
      {"empty text", {{"http://a/1", ""}}, "\thttp://a/1\r\n"},
      {"markup is not escaped",
       {{"http://a/?x=1&y=2", "<b>&amp;</b>"}},
       "<b>&amp;</b>\thttp://a/?x=1&y=2\r\n"},
      {"tabs and line breaks become spaces",
       {{"http://a/\t1", "one\ttwo\r\nthree\nfour"}},
       "one two  three four\thttp://a/ 1\r\n"},
  };
  for (const Case& c : cases) {
    const std::string file = LinksAsTextFile(c.links);
    // Stops the case before substr(3) could throw on a file shorter than the mark.
    ASSERT_GE(file.size(), kBom.size()) << c.what;
    EXPECT_EQ(file.substr(0, 3), kBom) << c.what;
    EXPECT_EQ(file.substr(3), c.body) << c.what;
    // LinksAsFile with kText must give the same bytes as the direct call.
    EXPECT_EQ(LinksAsFile(c.links, LinkFileType::kText), file) << c.what;
  }
}

// The web page declares UTF-8 in a meta tag instead of a byte order mark, and every line ends with
// CRLF.
constexpr std::string_view kHtmlHead =
    "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
    "<title>链接</title>\r\n</head>\r\n<body>\r\n";
constexpr std::string_view kHtmlTail = "</body>\r\n</html>\r\n";

// In the href value the quote, ampersand and angle brackets are escaped. In the text only the
// ampersand and angle brackets are, with quotes left as typed. An empty text is replaced by the
// escaped address.
TEST(LinkExport, HtmlFileHasOneEscapedLinkPerLine) {
  struct Case {
    const char* what;
    CollectedLinks links;
    std::string body;  // between the head and the tail
  } cases[] = {
      {"no links", {}, ""},
      {"links in order",
       {{"http://a/1", "one"}, {"http://a/2", "two"}},
       "<a href=\"http://a/1\">one</a><br>\r\n<a href=\"http://a/2\">two</a><br>\r\n"},
      {"Chinese",
       {{"http://书/2.html", "第二章"}},
       "<a href=\"http://书/2.html\">第二章</a><br>\r\n"},
      {"address escaped for its attribute",
       {{"http://a/?q=\"x\"&b=<1>", "t"}},
       "<a href=\"http://a/?q=&quot;x&quot;&amp;b=&lt;1&gt;\">t</a><br>\r\n"},
      {"text escaped, quotes left",
       {{"http://a/", "<script>\"a\" & b</script>"}},
       "<a href=\"http://a/\">&lt;script&gt;\"a\" &amp; b&lt;/script&gt;</a><br>\r\n"},
      {"empty text shows the address",
       {{"http://a/?x&y", ""}},
       "<a href=\"http://a/?x&amp;y\">http://a/?x&amp;y</a><br>\r\n"},
  };
  for (const Case& c : cases) {
    const std::string file = LinksAsHtmlFile(c.links);
    EXPECT_EQ(file, std::string(kHtmlHead) + c.body + std::string(kHtmlTail)) << c.what;
    // The page starts with "<!D", so this confirms that no byte order mark comes first.
    EXPECT_NE(file.substr(0, 3), kBom) << c.what;
    EXPECT_EQ(LinksAsFile(c.links, LinkFileType::kHtml), file) << c.what;
  }
}

// An extension is added only when the last path part has none, and an existing one stays whatever
// the type. Dots in folders do not count, and both slash kinds separate parts. A name whose only
// dot leads counts as bare. Trailing dots are removed first, so "links.htm.." keeps "links.htm".
TEST(LinkExport, BareNamesGetTheChosenTypesExtension) {
  struct Case {
    const char* path;
    LinkFileType type;
    const char* expected;
  } cases[] = {
      {"C:\\d\\links", LinkFileType::kText, "C:\\d\\links.txt"},
      {"C:\\d\\links", LinkFileType::kHtml, "C:\\d\\links.htm"},
      {"C:\\d\\links.txt", LinkFileType::kHtml, "C:\\d\\links.txt"},
      {"C:\\d\\links.html", LinkFileType::kHtml, "C:\\d\\links.html"},
      {"C:\\d\\links.v2", LinkFileType::kText, "C:\\d\\links.v2"},
      {"C:\\d.old\\links", LinkFileType::kText, "C:\\d.old\\links.txt"},
      {"C:/d.old/links", LinkFileType::kHtml, "C:/d.old/links.htm"},
      {"C:\\d\\links.", LinkFileType::kText, "C:\\d\\links.txt"},
      {"C:\\d\\links.htm..", LinkFileType::kText, "C:\\d\\links.htm"},
      {"C:\\d\\.links", LinkFileType::kText, "C:\\d\\.links.txt"},
      {"C:\\d\\链接", LinkFileType::kHtml, "C:\\d\\链接.htm"},
      {"links", LinkFileType::kText, "links.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithTypeExtension(c.path, c.type), c.expected) << c.path;
}

}  // namespace
}  // namespace tovanel::links
