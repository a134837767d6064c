// The links-only reading of a page against the whole reading: the same links, in the same order.
#include "links/html_links.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testing/page_generator.h"

namespace tovanel::html {
namespace {

// Reads the same markup both ways and checks that the links-only reading matches the full Page. It
// compares the count, then href, area, target and rel position by position, then the base address.
// The ASSERT on size ends the check before the loop could index past the shorter list, and `what`
// labels each failure.
void ExpectSameLinks(const std::string& markup, const std::string& what) {
  const Page page = ParsePage(markup);
  const PageLinks links = ReadLinks(markup);
  ASSERT_EQ(links.links.size(), page.links.size()) << what;
  for (size_t k = 0; k < page.links.size(); ++k) {
    EXPECT_EQ(links.links[k].href, page.links[k].href) << what << ", link " << k;
    EXPECT_EQ(links.links[k].area, page.links[k].area) << what << ", link " << k;
    EXPECT_EQ(links.links[k].target, page.links[k].target) << what << ", link " << k;
    EXPECT_EQ(links.links[k].rel, page.links[k].rel) << what << ", link " << k;
  }
  EXPECT_EQ(links.base_href, page.base_href) << what;
}

// The snippets cover places where the two readings could drift: links inside raw text, comments
// and noscript, nohref areas, nested anchors, several base elements, references inside addresses,
// an unclosed quoted value and damaged bytes.
TEST(HtmlLinks, ListsWhatTheWholeReadingLists) {
  const char* snippets[] = {
      "<a href=a>x</a><a name=n>y</a><A HREF='b' target=_blank>z</A>",
      "<map><area href=m alt=x><area nohref></map><a href>empty</a>",
      "<script>'<a href=s>'</script><style>a{}</style><noscript><a href=n>x</a></noscript>",
      "<title><a href=t></title><textarea><a href=w></textarea><xmp><a href=x></xmp>",
      "<iframe src=f><a href=i>x</a></iframe><noframes><a href=nf></a></noframes><a href=ok>",
      "<a href=1>X<a href=2>Y</a>Z</a><a href=1><div>x</a>y</div><a href=3>",
      "<head><base target=t><base href=\"http://b/\"><base href=\"http://c/\"></head><a href=r>",
      "<a href=\"p?a=1&amp;b=2&c&#38;d&#x26;e\">x</a><a/href=x>y</a><a href=\"cut",
      "\xEF\xBB\xBF<a href=bom>x</a><a href=\"\xff\xfe\">bad bytes</a>",
      "<a href=1 rel=next>x</a><a href=2 REL=\"prev &amp; x\">y</a><map><area href=3 "
      "rel=next></map>",
  };
  // Each snippet also serves as its own failure label.
  for (const char* snippet : snippets) ExpectSameLinks(snippet, snippet);
  for (const char* name : {"story/chapter1.html", "story/index.html", "english/page1.html",
                           "frames/index.html", "frames/header.html"}) {
    std::ifstream file(std::string(TOVANEL_TEST_DATA) + "/pages/" + name, std::ios::binary);
    std::stringstream markup;
    markup << file.rdbuf();
    // An empty read means the file could not be opened or holds nothing, so a missing file cannot
    // pass as a page without links.
    ASSERT_FALSE(markup.str().empty()) << name;
    ExpectSameLinks(markup.str(), name);
  }
  // The seeds 1 to 100 give 100 generated pages, all made with the same second argument, 40.
  for (std::uint32_t seed = 1; seed <= 100; ++seed)
    ExpectSameLinks(testing::GeneratePage(seed, 40).markup, "page " + std::to_string(seed));
}

// A relation is recorded only for a link, a or area element that has both rel and href. The
// rel-only and href-only link elements and the anchor without an address are left out. The anchor
// inside noscript is left out because that content is not read.
TEST(HtmlLinks, RelationsInDocumentOrder) {
  const PageLinks links = ReadLinks(
      "<html><head><link rel=stylesheet href=s.css><link rel=next><link href=nothing.html>"
      "<LINK REL=\"Next\" HREF=\"p2.html?a=1&amp;b=2\"></head><body>"
      "<a href=0>0</a><a href=1 rel=prev>1</a><a rel=next>no address</a>"
      "<map><area href=2 rel=\"nofollow next\"></map><noscript><a href=n rel=next></a></noscript>"
      "<link rel=prev href=p0.html></body></html>");
  // link is the index into links for an a or area element, and -1 for a link element, which never
  // becomes a link.
  struct Expected {
    std::string rel, href;
    int link;
  } expected[] = {{"stylesheet", "s.css", -1},
                  {"Next", "p2.html?a=1&b=2", -1},
                  {"prev", "1", 1},
                  {"nofollow next", "2", 2},
                  {"prev", "p0.html", -1}};
  ASSERT_EQ(links.relations.size(), std::size(expected));
  for (size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(links.relations[k].rel, expected[k].rel) << k;
    EXPECT_EQ(links.relations[k].href, expected[k].href) << k;
    EXPECT_EQ(links.relations[k].link, expected[k].link) << k;
  }
  // The links are href 0, href 1 and the area; rel is kept as written and is empty when the
  // attribute is absent.
  ASSERT_EQ(links.links.size(), 3u);
  EXPECT_EQ(links.links[1].rel, "prev");
  EXPECT_EQ(links.links[0].rel, "");
}

}  // namespace
}  // namespace tovanel::html
