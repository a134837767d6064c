/*
 * Exercises the full page reading (ParsePage): the title, the visible text split into blocks of
 * runs, links, frames and the base address. It then checks charset detection, UTF-8 validation,
 * address resolution and the conversion between file paths and file addresses. LinkTexts and
 * LinkHrefs flatten page.links in document order so a whole list can be compared at once. Each
 * test builds its own Page, and the sample pages come from the TOVANEL_TEST_DATA folder.
 */
#include "links/html_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/text.h"
#include "links/html_address.h"

namespace tovanel::html {
namespace {

// Gathers each link's text in the order of page.links, for comparison as one vector.
std::vector<std::string> LinkTexts(const Page& page) {
  std::vector<std::string> texts;
  for (const Link& link : page.links) texts.push_back(link.text);
  return texts;
}

std::vector<std::string> LinkHrefs(const Page& page) {
  std::vector<std::string> hrefs;
  for (const Link& link : page.links) hrefs.push_back(link.href);
  return hrefs;
}

// One page mixes head content, raw text, a comment, an image map and anchors, so the order of
// links across areas and anchors can be checked.
TEST(HtmlPage, ReadsTitleTextAndLinksInDocumentOrder) {
  Page page = ParsePage(
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><TITLE> 第一章\n  开端 </TITLE>"
      "<link rel=stylesheet href=s.css><style>a { color: red }</style>"
      "<script>document.write('<a href=\"x\">not a link</a>');</script></head>"
      "<body><h1>第一章</h1><p>正文 &amp; more\n text.</p><!-- <a href=c>comment</a> -->"
      "<map><area href=\"map.html\" alt=\"map\"><area nohref alt=\"none\"></map>"
      "<p><A HREF=\"ch0.html\">上一页</a> | <a href='ch2.html'> 下一页 </a><a name=top>top</a></p>"
      "</body></html>");
  // The blanks at both ends of the title are dropped, and the newline with its indent collapses to
  // one space.
  EXPECT_EQ(page.title, "第一章 开端");
  // Only elements with an href count. The nohref area and the named anchor give no link, and
  // anchors written inside script text or a comment are never seen. The area comes first because
  // it appears first in the page.
  EXPECT_EQ(LinkHrefs(page), (std::vector<std::string>{"map.html", "ch0.html", "ch2.html"}));
  // The area's alt text is not taken as its link text, so its text is empty; " 下一页 " keeps the
  // blanks it was written with.
  EXPECT_EQ(LinkTexts(page), (std::vector<std::string>{"", "上一页", " 下一页 "}));
  EXPECT_TRUE(page.links[0].area);
  EXPECT_FALSE(page.links[1].area);
  // The blocks join with newlines: the heading, the first paragraph with "&amp;" decoded and its
  // newline collapsed to a blank, then the line of links. The title is not part of the visible
  // text.
  EXPECT_EQ(page.VisibleText(), "第一章\n正文 & more text.\n上一页 | 下一页 top");
  ASSERT_EQ(page.blocks.size(), 3u);
  // heading holds the heading level, and 0 for a block that is not a heading.
  EXPECT_EQ(page.blocks[0].heading, 1);
  EXPECT_EQ(page.blocks[1].heading, 0);
  // The last line: link 1, plain " | ", link 2 with the blank it ends with, plain "top":
  // each blank stays on the side of the link border where it was written.
  const auto& runs = page.blocks[2].runs;
  ASSERT_EQ(runs.size(), 4u);
  // A run's link is an index into page.links. Link 1 is ch0.html because the area took index 0; -1
  // marks a plain run.
  EXPECT_EQ(runs[0].link, 1);
  EXPECT_EQ(runs[1].link, -1);
  EXPECT_EQ(runs[1].text, " | ");
  EXPECT_EQ(runs[2].link, 2);
  EXPECT_EQ(runs[2].text, "下一页 ");
  EXPECT_EQ(runs[3].text, "top");
  EXPECT_TRUE(page.frames.empty());
  EXPECT_FALSE(page.frameset);
}

// Link text is the text as it would be shown. Runs of blanks collapse to one space but are not
// trimmed, inner markup adds only its text, an image's alt adds nothing, br gives CR LF, and
// character references decode.
TEST(HtmlPage, LinkTextIsRenderedTextOfItsContent) {
  struct Case {
    const char* markup;
    const char* text;
  } cases[] = {
      {"<a href=x>&nbsp;下一页&nbsp;</a>", "\u00a0下一页\u00a0"},
      {"<a href=x>\n\t Next\n  Page \n</a>", " Next Page "},
      {"<a href=x><b>Ne</b><span>xt</span><img src=i.gif alt=img></a>", "Next"},
      {"<a href=x>one<br>two</a>", "one\r\ntwo"},
      {"<a href=x>&lt;&lt; &#19979;&#x4E00;&#39029; &gt;&gt;</a>", "<< 下一页 >>"},
      // A reference counts only with its ";" and a known name; a numeric one gives its code
      // point as it is (no windows-1252 reading of 128 to 159), and one that names no
      // character (0, a surrogate, past U+10FFFF) gives nothing.
      {"<a href=x>&amp;amp; &copy &notanentity; &#150; &#0;&#xD800;&#1114112;</a>",
       "&amp; &copy &notanentity; \u0096 "},
      {"<a href=x>", ""},  // never closed: the end of the page ends it
  };
  // Each case must give exactly one link before its text is compared.
  for (const Case& c : cases) {
    Page page = ParsePage(c.markup);
    ASSERT_EQ(page.links.size(), 1u) << c.markup;
    EXPECT_EQ(page.links[0].text, c.text) << c.markup;
  }
}

// The second <a> opening before the first one ends closes it, so "first" belongs to link one
// alone. In the value, "&copy=2" lacks its ";" and stays literal while "&amp;" decodes. Blanks
// around "=" are allowed, an unquoted value keeps a trailing "/", and a bare href still makes a
// link, with an empty address.
TEST(HtmlPage, NewLinkClosesAnOpenOneAndAttributesAreLenient) {
  Page page = ParsePage(
      "<a href=one.html>first<a href=\"two.html?a=1&copy=2&amp;b=3\">second</a>"
      "<a href = 'three.html' class=x>third</a><a HREF=four.html/>fourth</a><a href>empty</a>");
  EXPECT_EQ(LinkHrefs(page), (std::vector<std::string>{"one.html", "two.html?a=1&copy=2&b=3",
                                                       "three.html", "four.html/", ""}));
  EXPECT_EQ(LinkTexts(page), (std::vector<std::string>{"first", "second", "third", "fourth",
                                                       "empty"}));
}

// A link's own target wins; otherwise the base element's target applies, and without a base the
// target is empty. Areas follow the same rule.
TEST(HtmlPage, LinkTargetComesFromTheLinkOrTheBase) {
  Page page = ParsePage("<head><base target=main></head><a href=a>a</a><a href=b target=_blank>b"
                        "</a><area href=c target=nav>");
  ASSERT_EQ(page.links.size(), 3u);
  EXPECT_EQ(page.links[0].target, "main");
  EXPECT_EQ(page.links[1].target, "_blank");
  EXPECT_EQ(page.links[2].target, "nav");
  EXPECT_EQ(ParsePage("<a href=a>a</a>").links[0].target, "");
}

// A "<" not followed by a tag name reads as text. A stray </p> and a <br/> each still end a line.
TEST(HtmlPage, StrayMarkupIsTextOrPassedOver) {
  Page page = ParsePage("a < b and c<3 e</p>f<br/>g");
  EXPECT_EQ(page.VisibleText(), "a < b and c<3 e\nf\ng");
  EXPECT_TRUE(page.links.empty());
  // Of "<?", "</" without a name and "<!" that starts no comment, only the first two
  // characters of "<?" go; the rest reads as text.
  page = ParsePage("x <? pi ?> </ > <!bogus> <a href=l>y</a>");
  // The blanks left on both sides of a removed "<?" or "</" collapse into one.
  EXPECT_EQ(page.VisibleText(), "x pi ?> > <!bogus> y");
  EXPECT_EQ(LinkTexts(page), (std::vector<std::string>{"y"}));
  // An unterminated comment swallows the rest.
  EXPECT_EQ(ParsePage("x<!-- <a href=y>y</a>").VisibleText(), "x");
  // Raw text ends only at its own end tag.
  EXPECT_EQ(ParsePage("<script>if (a</scripts>) {}</script><p>shown").VisibleText(), "shown");
}

// The newline right after <pre> is dropped, while later newlines and leading blanks stay; a link
// inside still counts, with its text.
TEST(HtmlPage, PreformattedTextKeepsItsLines) {
  Page page = ParsePage("<pre>\nline one\n  indented <a href=l>link</a>\n</pre>after");
  EXPECT_EQ(page.VisibleText(), "line one\n  indented link\nafter");
  EXPECT_EQ(LinkTexts(page), (std::vector<std::string>{"link"}));
}

// Two breaks in a row give an empty line. Cells in a row join with a blank, and each table row and
// each list item takes a line of its own.
TEST(HtmlPage, BreaksMakeEmptyLinesAndCellsAreSeparated) {
  Page page = ParsePage("one<br><br>two<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr>"
                        "</table><ul><li>x<li>y</ul>");
  EXPECT_EQ(page.VisibleText(), "one\n\ntwo\na b\nc\nx\ny");
}

// Nested framesets flatten into one frames list in document order. frameset_columns is true
// because the outer frameset divides by cols, and name and src are read in either order.
TEST(HtmlPage, FramesetListsItsFramesInOrder) {
  Page page = ParsePage(
      "<html><head><title>Frames</title></head><frameset cols=\"20%,*\">"
      "<frame src=\"left.html\" name=left><frameset rows=\"50%,50%\">"
      "<frame src=top.html name=top><frame name=bottom src='bottom.html'></frameset>"
      "<noframes><a href=nf.html>no frames</a></noframes></frameset></html>");
  EXPECT_TRUE(page.frameset);
  EXPECT_TRUE(page.frameset_columns);
  ASSERT_EQ(page.frames.size(), 3u);
  EXPECT_EQ(page.frames[0].src, "left.html");
  EXPECT_EQ(page.frames[0].name, "left");
  EXPECT_EQ(page.frames[2].src, "bottom.html");
  EXPECT_FALSE(page.frames[1].inline_frame);
  // The noframes content is not read, so its link does not appear.
  EXPECT_TRUE(page.links.empty());  // what <noframes> holds is not shown
}

// The content of an iframe is not read. The frame sits alone in the middle block, as a single run
// whose frame index is 0, between "before" and "after".
TEST(HtmlPage, InlineFrameTakesALineOfItsOwn) {
  Page page = ParsePage("before<iframe src=\"in.html\"><a href=fallback>x</a></iframe>after");
  EXPECT_FALSE(page.frameset);
  ASSERT_EQ(page.frames.size(), 1u);
  EXPECT_TRUE(page.frames[0].inline_frame);
  EXPECT_TRUE(page.links.empty());
  ASSERT_EQ(page.blocks.size(), 3u);
  ASSERT_EQ(page.blocks[1].runs.size(), 1u);
  EXPECT_EQ(page.blocks[1].runs[0].frame, 0);
}

// A title is kept out of the visible text while the head lasts. Text made only of blanks does not
// end the head, so the title after a newline is still the title; the leading bytes of the last
// case do not end it either.
TEST(HtmlPage, HeadEndsAtTheFirstBodyContent) {
  EXPECT_EQ(ParsePage("<head><title>t</title><p>para").VisibleText(), "para");
  EXPECT_EQ(ParsePage("<head>\n<title>t</title>\n text").VisibleText(), "text");
  EXPECT_EQ(ParsePage("\xEF\xBB\xBF<title>bom</title>").title, "bom");
}

TEST(HtmlPage, DamagedTextReadsAsReplacementCharacters) {
  // Every byte of malformed UTF-8, and a NUL, becomes U+FFFD; the text after them still reads
  // as UTF-8.
  static constexpr char kDamaged[] = "a\xff" "b<a href=x>\xe4\xb8" "c</a>\0中";
  // The string_view gets an explicit length so the embedded NUL and the text after it reach the
  // parser; "sizeof kDamaged - 1" leaves out the closing NUL.
  Page page = ParsePage(std::string_view(kDamaged, sizeof kDamaged - 1));
  // The two bytes of the cut-short sequence give two replacement characters, then "c" reads
  // normally.
  EXPECT_EQ(page.VisibleText(), "a\uFFFD" "b\uFFFD\uFFFD" "c\uFFFD中");
  EXPECT_EQ(LinkTexts(page), (std::vector<std::string>{"\uFFFD\uFFFD" "c"}));
}

// Only the first base element with an href sets base_href; a base with only a target does not
// count, and a later href is ignored. With no base at all the result is nullopt, not an empty
// string.
TEST(HtmlPage, FirstBaseAddressIsKept) {
  EXPECT_EQ(ParsePage("<head><base target=t><base href=\"http://a.example/d/\">"
                      "<base href=x></head><a href=y>y</a>").base_href,
            std::optional<std::string>("http://a.example/d/"));
  EXPECT_EQ(ParsePage("<a href=y>y</a>").base_href, std::nullopt);
}

// A hundred thousand spans left open must not stop the reading, and twenty thousand links must all
// be kept in order.
TEST(HtmlPage, DeepNestingAndLongInputsAreReadToTheEnd) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<span>";
  deep += "<a href=deep>d</a>";
  Page page = ParsePage(deep);
  ASSERT_EQ(page.links.size(), 1u);
  EXPECT_EQ(page.links[0].text, "d");
  std::string many;
  for (int i = 0; i < 20000; ++i)
    many += "<a href=" + std::to_string(i) + ">" + std::to_string(i) + "</a>";
  page = ParsePage(many);
  ASSERT_EQ(page.links.size(), 20000u);
  EXPECT_EQ(page.links.back().href, "19999");
}

TEST(HtmlPage, SamplePagesParse) {
  std::ifstream file(std::string(TOVANEL_TEST_DATA) + "/pages/story/chapter2.html",
                     std::ios::binary);
  // Stops here when the sample file cannot be opened, rather than failing later on empty input.
  ASSERT_TRUE(file) << "sample page missing";
  std::stringstream bytes;
  bytes << file.rdbuf();
  EXPECT_EQ(DeclaredCharset(bytes.str()), "utf-8");
  EXPECT_TRUE(IsUtf8(bytes.str()));
  Page page = ParsePage(bytes.str());
  EXPECT_NE(page.title.find("第二章"), std::string::npos);
  std::vector<std::string> labels;
  // Link text keeps its blanks, so labels are trimmed with TrimControlAndBlank before they are
  // looked up.
  for (const Link& link : page.links) labels.emplace_back(TrimControlAndBlank(link.text));
  EXPECT_NE(std::find(labels.begin(), labels.end(), "上一页"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "下一页"), labels.end());
}

// The charset comes lower-cased, from either a meta charset attribute or the charset= part of an
// http-equiv content. The word "charset" in another meta's content or in body text is ignored, and
// when nothing is declared the result is empty.
TEST(HtmlCharset, DeclaredCharsetForms) {
  struct Case {
    const char* markup;
    const char* charset;
  } cases[] = {
      {"<meta charset=\"UTF-8\">", "utf-8"},
      {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=gb2312\">", "gb2312"},
      {"<meta charset=gbk>", "gbk"},
      {"<meta name=description content=\"charset\"><meta charset='big5'>", "big5"},
      {"<p>charset=utf-8</p>", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DeclaredCharset(c.markup), c.charset) << c.markup;
}

TEST(HtmlCharset, Utf8Validation) {
  // A four-byte sequence such as the emoji must be accepted along with the Chinese text.
  EXPECT_TRUE(IsUtf8("plain 下一页 😀"));
  EXPECT_FALSE(IsUtf8("\xcf\xc2\xd2\xbb\xd2\xb3"));  // 下一页 in GBK
  EXPECT_FALSE(IsUtf8("\xe4\xb8"));                 // cut short
  EXPECT_FALSE(IsUtf8("\xc0\x80"));                 // overlong
  EXPECT_FALSE(IsUtf8("\xed\xa0\x80"));             // a surrogate
}

// A relative path replaces the last segment and drops the base's query and fragment. ".." stops at
// the root, "." and ".." segments are removed, and "//" keeps only the scheme. A query or a
// fragment alone keeps the rest, backslashes become slashes and surrounding blanks are trimmed.
// Another scheme is kept as is, and a drive path becomes a file address. With an about:blank base
// the reference comes back unchanged.
TEST(HtmlAddress, ResolvesReferencesAgainstThePage) {
  struct Case {
    const char* base;
    const char* reference;
    const char* resolved;
  } cases[] = {
      {"http://a.example/b/c/d.html?q#f", "e.html", "http://a.example/b/c/e.html"},
      {"http://a.example/b/c/d.html", "../e.html", "http://a.example/b/e.html"},
      {"http://a.example/b/c/d.html", "../../../e.html", "http://a.example/e.html"},
      {"http://a.example/b/c/d.html", "./x/./y/../z.html", "http://a.example/b/c/x/z.html"},
      {"http://a.example/b/c/d.html", "/root.html", "http://a.example/root.html"},
      {"http://a.example/b/c/d.html", "//other.example/x", "http://other.example/x"},
      {"http://a.example/b/c/d.html?q", "?r=1", "http://a.example/b/c/d.html?r=1"},
      {"http://a.example/b/c/d.html?q#f", "#g", "http://a.example/b/c/d.html?q#g"},
      {"http://a.example/b/c/d.html", "", "http://a.example/b/c/d.html"},
      {"http://a.example", "x.html", "http://a.example/x.html"},
      {"http://a.example/b/", "sub\\x.html", "http://a.example/b/sub/x.html"},
      {"http://a.example/b/", "  https://c.example/ ", "https://c.example/"},
      {"http://a.example/b/", "mailto:me@example.com", "mailto:me@example.com"},
      {"file:///C:/pages/story/ch1.html", "ch2.html", "file:///C:/pages/story/ch2.html"},
      {"file:///C:/pages/story/ch1.html", "../index.html", "file:///C:/pages/index.html"},
      {"file:///C:/pages/ch1.html", "D:\\other\\x.html", "file:///D:/other/x.html"},
      {"about:blank", "x.html", "x.html"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResolveAddress(c.base, c.reference), c.resolved) << c.base << " + " << c.reference;
}

// Conversion runs both ways. Backslashes become slashes, and a blank, "%", "#" and "?" are
// percent-encoded while non-ASCII characters stay as they are. A UNC path takes the server as the
// host.
TEST(HtmlAddress, FileAddressesRoundTrip) {
  struct Case {
    const char* path;
    const char* address;
  } cases[] = {
      {"C:\\pages\\story\\ch1.html", "file:///C:/pages/story/ch1.html"},
      {"Z:\\my pages\\100%#?.html", "file:///Z:/my%20pages/100%25%23%3F.html"},
      {"\\\\server\\share\\x.html", "file://server/share/x.html"},
      {"C:\\小说\\第一章.html", "file:///C:/小说/第一章.html"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileAddressFromPath(c.path), c.address);
    EXPECT_EQ(PathFromFileAddress(c.address), std::optional<std::string>(c.path));
  }
  // The scheme is matched regardless of case, "|" after the drive letter reads as ":", and the
  // fragment is dropped.
  EXPECT_EQ(PathFromFileAddress("FILE:///c|/x.html#top"), std::optional<std::string>("c:\\x.html"));
  EXPECT_EQ(PathFromFileAddress("http://a.example/x"), std::nullopt);
  EXPECT_EQ(PathFromFileAddress("fil"), std::nullopt);
  // Only a well-formed %XX decodes; "%2x" and a trailing "%" stay as written.
  EXPECT_EQ(PercentDecode("a%20b%2x%"), "a b%2x%");
}

}  // namespace
}  // namespace tovanel::html
