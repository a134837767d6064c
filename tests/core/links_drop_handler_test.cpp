/*
 * Tests HandleDrop, which turns dropped texts into a page of links, together with the LinkFilter
 * it applies and BuildLinkPage, which writes the bytes. The DropHandler fixture keeps one
 * DropOptions and one CollectedLinks across drops. A test can therefore change options between
 * calls and watch each drop either replace the collected list or, with merge set, extend it.
 * Expected pages are assembled from kHead, a SourceLine naming the page the HTML came from, one
 * Horizontal or list-item line per link, and kTail.
 */
#include "links/drop_handler.h"

#include <gtest/gtest.h>

#include "links/link_filter.h"
#include "links/link_page.h"
#include "testing/dragged_data_blocks.h"

namespace tovanel::links {
namespace {

// The page named by the HTML's SourceURL; relative addresses in kThreeLinks are resolved against
// it.
constexpr char kSource[] = "http://bbs.example/thread?id=7";
const std::string kHead = "<html>\r\n<font style=\"font-size:10pt\">\r\n";
const std::string kTail = "</font>\r\n";

// The line linking back to the source page; an empty source gives an empty href.
std::string SourceLine(std::string_view source) {
  return "<a href=\"" + std::string(source) + "\">摘录网址</a><br><br>\r\n";
}
// One link in the horizontal layout: the anchor, two non-breaking spaces, then CRLF.
std::string Horizontal(std::string_view address, std::string_view text) {
  return "<a href=\"" + std::string(address) + "\">" + std::string(text) + "</a>&nbsp;&nbsp;\r\n";
}

// Three links of a forum page, the second relative.
const std::string kThreeLinks = HtmlFormat(
    "<a href=\"http://bbs.example/p1\">第一页</a> <a href=\"p2\">第二页</a>"
    "<a href=\"http://bbs.example/p3\">Third</a>",
    kSource);
const std::string kThreeLinkLines = Horizontal("http://bbs.example/p1", "第一页") +
                                    Horizontal("http://bbs.example/p2", "第二页") +
                                    Horizontal("http://bbs.example/p3", "Third");
const std::string kThreeLinksPage = kHead + SourceLine(kSource) + kThreeLinkLines + kTail;

class DropHandler : public ::testing::Test {
 protected:
  // Hands HTML alone, with empty url and title, as if only HTML had been read from the drag.
  std::optional<std::string> DropHtml(const std::string& html) {
    return HandleDrop({"", "", html}, options, links);
  }
  // Hands an address and a title with no HTML, which takes the single-link path.
  std::optional<std::string> DropLink(const std::string& url, const std::string& title) {
    return HandleDrop({url, title, ""}, options, links);
  }
  std::vector<std::string> Addresses() const {
    std::vector<std::string> out;
    for (const CollectedLink& link : links) out.push_back(link.address);
    return out;
  }

  DropOptions options;
  CollectedLinks links;
};

TEST_F(DropHandler, SelectionShowsSourceLineAndItsLinksAndReplacesTheLastDrop) {
  EXPECT_EQ(DropHtml(kThreeLinks), kThreeLinksPage);
  EXPECT_EQ(links.size(), 3u);
  // "/q" is rooted, so it resolves against the host of the new source and drops the "/x/y" path.
  auto second = DropHtml(HtmlFormat("<a href=\"/q\">Q</a>", "http://other.example/x/y"));
  EXPECT_EQ(second, kHead + SourceLine("http://other.example/x/y") +
                        Horizontal("http://other.example/q", "Q") + kTail);
  // Without merge, the second drop replaces the three earlier links.
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"http://other.example/q"}));
}

TEST_F(DropHandler, MergingListsTheSameSelectionTwice) {
  options.merge = true;
  DropHtml(kThreeLinks);
  // Merging keeps duplicates: the same three addresses are listed twice under a single source
  // line.
  EXPECT_EQ(DropHtml(kThreeLinks),
            kHead + SourceLine(kSource) + kThreeLinkLines + kThreeLinkLines + kTail);
  EXPECT_EQ(links.size(), 6u);
}

TEST_F(DropHandler, SingleLinkAfterMergedSelectionShowsOnlyItselfButStaysMerged) {
  options.merge = true;
  DropHtml(kThreeLinks);
  auto page = DropLink("http://x.example/one", "One");
  // The page shows only the dropped link, with its own address as the source line, although four
  // entries are now collected.
  EXPECT_EQ(page, kHead + SourceLine("http://x.example/one") +
                      Horizontal("http://x.example/one", "One") + kTail);
  EXPECT_EQ(links.size(), 4u);
  // The next HTML drop lists all of them again.
  page = DropHtml(HtmlFormat("<a href=\"http://z.example/\">Z</a>"));
  ASSERT_TRUE(page);
  for (const std::string& address : Addresses())
    EXPECT_NE(page->find("href=\"" + address + "\""), std::string::npos) << address;
  EXPECT_EQ(links.size(), 5u);
  // The source line sits right after kHead with an empty href; a missing source still writes the
  // line, unlike BuildLinkPage given nullopt.
  EXPECT_EQ(page->find(SourceLine("")), kHead.size());  // the HTML names no source
}

TEST_F(DropHandler, LinksWithoutTextAreSkippedUnlessAllowed) {
  const std::string html = HtmlFormat(
      "<a href=\"http://a.example/img\">\n <img src=\"i.png\" alt=\"pic\">\n</a>"
      "<a href=\"http://a.example/t\">T</a>",
      kSource);
  EXPECT_EQ(DropHtml(html),
            kHead + SourceLine(kSource) + Horizontal("http://a.example/t", "T") + kTail);
  options.allow_empty_text = true;
  // With empty text allowed, the image-only link is kept and shown with "?"; its whitespace and
  // img tag do not count as text.
  EXPECT_EQ(DropHtml(html), kHead + SourceLine(kSource) + Horizontal("http://a.example/img", "?") +
                                Horizontal("http://a.example/t", "T") + kTail);
  // A single dropped link keeps its title as it came, an empty one too.
  options.allow_empty_text = false;
  EXPECT_EQ(DropLink("http://a.example/", ""),
            kHead + SourceLine("http://a.example/") + Horizontal("http://a.example/", "") + kTail);
}

TEST_F(DropHandler, FilterAppliesToDroppedHtmlOnlyAndIsCaseSensitive) {
  options.filter.address_must_contain = "BBS";
  EXPECT_EQ(DropHtml(kThreeLinks), std::nullopt);  // the addresses hold "bbs" only
  // A drop that yields no page still replaces the collected links when merge is off.
  EXPECT_TRUE(links.empty());
  options.filter.address_must_contain = "bbs";
  options.filter.text_must_not_contain = "二";
  // The address must contain "bbs" and the text must not contain "二"; the second link's text
  // fails, so p2 is left out.
  DropHtml(kThreeLinks);
  EXPECT_EQ(Addresses(),
            (std::vector<std::string>{"http://bbs.example/p1", "http://bbs.example/p3"}));
  // The single-link path is not filtered.
  DropLink("http://elsewhere.example/", "二");
  // The single link is not filtered, and without merge it replaces the two filtered links.
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"http://elsewhere.example/"}));
}

TEST_F(DropHandler, SourceUrlCountsOnlyInTheFirstTwelveLines) {
  std::string late = "Version:0.9\r\n";
  // The Version line plus eleven X-Line lines fill lines one to twelve, pushing SourceURL to line
  // thirteen.
  for (int i = 0; i < 11; ++i) late += "X-Line:" + std::to_string(i) + "\r\n";
  late += "SourceURL:http://late.example/\r\n<a href=\"http://a.example/\">A</a>";
  // The late SourceURL is ignored, so the source line's href is empty.
  EXPECT_EQ(DropHtml(late), kHead + SourceLine("") + Horizontal("http://a.example/", "A") + kTail);
  std::string in_time = late;
  // "X-Line:0\r\n" is ten bytes; removing it moves SourceURL up to line twelve, where it counts.
  in_time.erase(in_time.find("X-Line:0\r\n"), 10);  // now the 12th line
  EXPECT_EQ(DropHtml(in_time), kHead + SourceLine("http://late.example/") +
                                   Horizontal("http://a.example/", "A") + kTail);
}

TEST_F(DropHandler, NothingUsableAddsNothingAndKeepsThePanel) {
  DropHtml(kThreeLinks);
  // A drag of plain text only: no address, no HTML.
  EXPECT_EQ(HandleDrop({"", "", ""}, options, links), std::nullopt);
  EXPECT_TRUE(links.empty());  // emptied all the same, as no merging is asked for
  // HTML without any anchor gives no page either.
  EXPECT_EQ(DropHtml(HtmlFormat("<p>no links here</p>", kSource)), std::nullopt);
}

TEST_F(DropHandler, VerticalLayoutWritesListItems) {
  options.layout = LinkLayout::kVertical;
  auto page = DropHtml(
      HtmlFormat("<a href=\"http://a.example/\">A</a><a href=\"http://b.example/\">B</a>"));
  // Vertical lines start with <li> and end with CRLF, without the trailing spaces of the
  // horizontal layout.
  EXPECT_EQ(page, kHead + SourceLine("") + "<li><a href=\"http://a.example/\">A</a>\r\n" +
                      "<li><a href=\"http://b.example/\">B</a>\r\n" + kTail);
}

TEST(LinkFilter, EachBoxIsOneCaseSensitiveSubstring) {
  struct Case {
    // The four braced strings fill, in order: address must contain, address must not contain, text
    // must contain, text must not contain; an empty string imposes nothing.
    LinkFilter filter;
    const char* address;
    const char* text;
    bool passes;
  } cases[] = {
      {{}, "http://a/", "", true},
      {{"/news/", "", "", ""}, "http://a/news/1", "x", true},
      {{"/news/", "", "", ""}, "http://a/NEWS/1", "x", false},
      {{"", "ad", "", ""}, "http://a/ad/1", "x", false},
      {{"", "ad", "", ""}, "http://a/AD/1", "x", true},
      {{"", "", "下一", ""}, "u", "下一页", true},
      {{"", "", "下一", ""}, "u", "上一页", false},
      {{"", "", "", "广告"}, "u", "这是广告", false},
      {{"", "", "", "广告"}, "u", "正文", true},
      {{"a b", "", "", ""}, "xa b", "", true},     // blanks are part of the pattern
      {{"a b", "", "", ""}, "a", "", false},       // and it is not split into words
      {{" ", "", "", ""}, "nospace", "", false},   // a blank box is not an empty one
      {{"*", "", "", ""}, "anything", "", false},  // no wildcards
      {{"p", "q", "x", "y"}, "p", "x", true},      // every test must pass
      {{"p", "q", "x", "y"}, "pq", "x", false},
      {{"p", "q", "x", "y"}, "p", "xy", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.filter.Passes(c.address, c.text), c.passes) << c.address << " / " << c.text;
}

TEST(LinkPage, BytesOfBothLayouts) {
  std::vector<CollectedLink> entries = {{"http://a/1", "一"}, {"http://a/2", "two words"}};
  // Given nullopt as the source, no source line is written between the head and the first link.
  EXPECT_EQ(BuildLinkPage(std::nullopt, entries, LinkLayout::kHorizontal),
            "<html>\r\n<font style=\"font-size:10pt\">\r\n"
            "<a href=\"http://a/1\">一</a>&nbsp;&nbsp;\r\n"
            "<a href=\"http://a/2\">two words</a>&nbsp;&nbsp;\r\n"
            "</font>\r\n");
  EXPECT_EQ(BuildLinkPage(std::string("http://s/"), entries, LinkLayout::kVertical),
            "<html>\r\n<font style=\"font-size:10pt\">\r\n"
            "<a href=\"http://s/\">摘录网址</a><br><br>\r\n"
            "<li><a href=\"http://a/1\">一</a>\r\n"
            "<li><a href=\"http://a/2\">two words</a>\r\n"
            "</font>\r\n");
  // With no entries and no source, the head is followed directly by the tail.
  EXPECT_EQ(BuildLinkPage(std::nullopt, {}, LinkLayout::kHorizontal),
            "<html>\r\n<font style=\"font-size:10pt\">\r\n</font>\r\n");
}

// Inside href, &, ", < and > become entities; in link text <, > and & do, while quotes stay as
// they are.
TEST(LinkPage, TextsAndAddressesCannotAddMarkup) {
  std::vector<CollectedLink> entries = {
      {"http://a/?x=1&y=\"2\"><script>", "<b>bold</b> & \"quoted\" 'single'"}};
  EXPECT_EQ(
      BuildLinkPage(std::string("http://s/\"onmouseover=\"x"), entries, LinkLayout::kHorizontal),
      "<html>\r\n<font style=\"font-size:10pt\">\r\n"
      "<a href=\"http://s/&quot;onmouseover=&quot;x\">摘录网址</a><br><br>\r\n"
      "<a href=\"http://a/?x=1&amp;y=&quot;2&quot;&gt;&lt;script&gt;\">"
      "&lt;b&gt;bold&lt;/b&gt; &amp; \"quoted\" 'single'</a>&nbsp;&nbsp;\r\n"
      "</font>\r\n");
}

}  // namespace
}  // namespace tovanel::links
