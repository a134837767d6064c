// The pieces of the fast link search: the label filter, the markup scan, and the search's
// outcomes and costs over the fake engine.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "links/html_page.h"
#include "pageturn/fast_link_search.h"
#include "pageturn/label_filter.h"
#include "pageturn/link_search.h"
#include "pageturn/link_sources.h"
#include "pageturn_fixture.h"
#include "testing/fake_browser.h"

namespace tovanel::pageturn {
namespace {

// --- The label filter ----------------------------------------------------------------------------

TEST(LabelFilter, TheKeyKeepsWhatNoEngineCanMakeUpOrChange) {
  // Each case pairs a label with the key FilterKey must make of it. Blanks, tabs, ideographic and
  // no-break spaces, signs from U+0080 to U+2FFF, letters with case outside A to Z and full-width
  // letters are all dropped, and A to Z fold to lower case, so " Next\tPage " becomes "nextpage".
  // A label made only of dropped characters, such as "»", gives an empty key.
  struct Case {
    const char* label;
    std::u32string key;
  } cases[] = {
      {"下一页", U"下一页"},
      {" Next\tPage ", U"nextpage"},      // blanks go, A to Z fold
      {"下一页\u3000\u00a0", U"下一页"},  // other spaces go too
      {"第2页»", U"第2页"},               // signs and arrows from U+0080 to U+2FFF go
      {"Ärger", U"rger"},                 // so do letters with case beyond A to Z
      {"ＮＥＸＴ页", U"页"},              // and full-width letters
      {"»", U""},                         // a key of nothing admits every link
  };
  // The label is streamed after the check so that a failing case names itself in the output.
  for (const Case& c : cases) EXPECT_EQ(FilterKey(c.label), c.key) << c.label;
}

// Through AppendMarkupChar, blanks and tabs vanish and A folds to a. Each character with a case
// mapping beyond A to Z is written as its spelled-out mapping followed by itself: the sharp s
// gives "ss" and then itself, the Kelvin sign gives "k" and then itself, the fi ligature gives
// "fi" and then itself. The ideograph is kept as it is.
TEST(LabelFilter, MarkupCharactersAreFoldedAndCaseMappingsSpelledOut) {
  std::u32string text;
  // AppendMarkupChar appends to `text` in place, so the expected value is simply the concatenation
  // of what each input character yields, in order.
  for (char32_t c : std::u32string(U"A b\t\u00df\u212a\ufb01下")) AppendMarkupChar(c, text);
  EXPECT_EQ(text,
            U"ab"
            U"ss\u00df"
            U"k\u212a"
            U"fi\ufb01"
            U"下");
}

TEST(LabelFilter, KeyFinderLooksForTheKeyInOrderWithinAStretch) {
  // The positions are x0 a1 '1'2 b3 '2'4 c5 x6 a7 b8, and Within(begin, end) looks at the
  // half-open stretch [begin, end).
  const std::u32string text = U"xa1b2cxab";
  KeyFinder finder(text, U"abc");
  EXPECT_TRUE(finder.Within(0, text.size()));
  // In [1, 6) the characters a1, b3 and c5 appear in order, so the key is found even with other
  // characters between them.
  EXPECT_TRUE(finder.Within(1, 6));
  // From position 2 on, the only "a" is a7, which comes after c5, so "abc" cannot be formed in
  // order.
  EXPECT_FALSE(finder.Within(2, text.size()));  // no "a" before the "c" any more
  // The end is exclusive, so c5 lies outside [0, 5).
  EXPECT_FALSE(finder.Within(0, 5));            // the "c" is outside
  KeyFinder twice(text, U"aa");
  // The two "a" needed are a1 and a7, so a repeated key character needs a separate occurrence in
  // the text for each repetition.
  EXPECT_TRUE(twice.Within(0, text.size()));
  // [0, 7) holds only a1, so the second "a" is missing.
  EXPECT_FALSE(twice.Within(0, 7));
  // An empty key is found in any stretch, even an empty one such as [3, 3).
  EXPECT_TRUE(KeyFinder(text, U"").Within(3, 3));
}

// --- The markup scan -----------------------------------------------------------------------------

std::vector<int> Candidates(const std::string& markup, const std::string& label) {
  // The markup is scanned once. The finder is built over the whole collected text, and each link
  // is then tested only on its own slice [text_begin, text_end).
  const LinkSources sources = ReadLinkSources(markup);
  KeyFinder finder(sources.text, FilterKey(label));
  std::vector<int> out;
  // A link flagged unseen_text is kept without testing its slice, so it is always a candidate.
  for (size_t k = 0; k < sources.links.size(); ++k)
    if (sources.links[k].unseen_text ||
        finder.Within(sources.links[k].text_begin, sources.links[k].text_end))
      out.push_back(int(k));
  // The result holds link positions in scan order, which the cases compare against their expected
  // vectors.
  return out;
}

// Collects each scanned link's href in scan order, for comparison with the page reader's list.
std::vector<std::string> Hrefs(const std::string& markup) {
  std::vector<std::string> out;
  for (const LinkSource& link : ReadLinkSources(markup).links) out.push_back(link.href);
  return out;
}

struct CandidateCase {
  // PrintTo makes gtest show the scenario text instead of raw bytes when a case fails.
  // ScenarioName also builds the test's name from the same text.
  friend void PrintTo(const CandidateCase& c, std::ostream* os) { *os << c.scenario; }
  const char* scenario;
  std::string markup;
  std::string label;
  std::vector<int> candidates;
};

class MarkupScan : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(MarkupScan, LeavesTheLinksWhoseTextCanHoldTheLabel) {
  // Each case's candidates are positions into the scan's link list for that markup.
  EXPECT_EQ(Candidates(GetParam().markup, GetParam().label), GetParam().candidates);
}

// The text between links, as in case 2, belongs to no link. Tags and character references inside a
// link still add to its text. A named reference that HTML 4 does not define, like &check;, makes
// its link a candidate for any label, while &hellip;, &nbsp; and &amp; do not. A link without an
// end tag runs on to the next link or to the end of the markup. An end tag closes the link when it
// sits inside a paragraph, but not when it sits inside a div.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupScan,
    ::testing::Values(
        CandidateCase{"only the link whose text can hold the label",
                      "<a href=a>上一页</a> <a href=b>下一页 </a> <a href=c>目录</a>",
                      "下一页",
                      {1}},
        CandidateCase{"text between links belongs to none",
                      "<a href=a>1</a>下一页<a href=b>2</a>",
                      "下一页",
                      {}},
        CandidateCase{"the label spread over tags and references",
                      "<a href=a><b>下</b>&#x4E00;&#39029<i></i></a><a href=b>页一下</a>",
                      "下一页",
                      {0}},
        CandidateCase{"A to Z folded", "<a href=a>NEXT</a><a href=b>nxt</a>", "next", {0}},
        CandidateCase{"hidden text still counts",
                      "<a href=a><span style=\"display:none\">下一页</span></a>",
                      "下一页",
                      {0}},
        CandidateCase{"an image's alternative text counts",
                      "<a href=a><img src=n.gif alt=\"下一页\"></a><a href=b><img alt=x></a>",
                      "下一页",
                      {0}},
        CandidateCase{"controls, quotations and areas are always candidates",
                      "<a href=a><input value=x></a><a href=b><q>x</q></a>"
                      "<map><area href=c alt=x></map><a href=d>x</a><a href=e><b>x</b></a>",
                      "下一页",
                      {0, 1, 2}},
        CandidateCase{"a reference HTML 4 does not name may stand for anything",
                      "<a href=a>&check;</a><a href=b>&hellip;&nbsp;&amp;</a>",
                      "x",
                      {0}},
        CandidateCase{"a nested link's text is also its outer link's",
                      "<a href=a>x<a href=b>下一页</a>y</a><a href=c>z</a>",
                      "下一页",
                      {0, 1}},
        CandidateCase{"a link without end tag runs to the next link",
                      "<a href=a>x <b>下一</b></p>页 <a href=b>y</a>",
                      "下一页",
                      {0}},
        CandidateCase{"the last link without end tag runs to the end",
                      "<a href=a>y</a><a href=b>x</div> 下一页",
                      "下一页",
                      {1}},
        CandidateCase{"an end tag inside a div may not end the link",
                      "<a href=a><div>x</a>下一页</div><a href=b>y</a>",
                      "下一页",
                      {0}},
        CandidateCase{"an end tag inside a paragraph does",
                      "<a href=a><p>x</a>下一页</p><a href=b>y</a>",
                      "下一页",
                      {}}),
    ScenarioName<::testing::TestParamInfo<CandidateCase>>);

TEST(MarkupScan, ListsTheLinksThePageReaderLists) {
  // Links inside a comment, script, title, noscript or textarea are not listed, and neither is an
  // anchor with a name but no href, so only "a" remains.
  EXPECT_EQ(Hrefs("<!-- <a href=z>x</a> --><script>'<a href=y>'</script><title><a href=t></title>"
                  "<noscript><a href=n>x</a></noscript><textarea><a href=w></textarea>"
                  "<a href=a>x</a><a name=top>no address</a>"),
            std::vector<std::string>{"a"});
  // Tag names are matched without regard to case, and a quoted '>' inside an attribute does not
  // end the tag. A bare href gives "". The numeric references in the last href become '&', "&copy"
  // with no semicolon stays as written, and an anchor with no end tag is still listed.
  EXPECT_EQ(Hrefs("<A HREF=a.html>x</A><a title='>' href=\"b&amp;c\">y</a><a href>z</a>"
                  "<a href=\"p?a=1&b=2&#38;c&#x26;d&copy\">"),
            (std::vector<std::string>{"a.html", "b&c", "", "p?a=1&b=2&c&d&copy"}));
  // A quoted attribute value that is never closed before the markup ends gives no link at all.
  EXPECT_EQ(Hrefs("<a href=\"cut off"), std::vector<std::string>{});
  // An area with href is listed and flagged as an area. The area with nohref has no address and is
  // not listed, so the count is 1.
  const LinkSources areas = ReadLinkSources("<map><area href=m alt=x><area nohref></map>");
  ASSERT_EQ(areas.links.size(), 1u);
  EXPECT_TRUE(areas.links[0].area);
}

// The test pages and the generated ones: the scan's links are the page reader's.
TEST(MarkupScan, AgreesWithThePageReaderOnRealPages) {
  for (const char* name :
       {"story/chapter1.html", "story/index.html", "english/page2.html", "frames/header.html"}) {
    // The file is opened in binary mode so that the markup reaches both readers byte for byte.
    // TOVANEL_TEST_DATA supplies the data folder.
    std::ifstream file(std::string(TOVANEL_TEST_DATA) + "/pages/" + name, std::ios::binary);
    std::stringstream markup;
    markup << file.rdbuf();
    // Without this check, a missing file would give two empty lists and let the comparison pass
    // without testing anything.
    ASSERT_FALSE(markup.str().empty()) << name;
    std::vector<std::string> reader;
    for (const html::Link& link : html::ParsePage(markup.str()).links) reader.push_back(link.href);
    // The scan must list exactly the hrefs html::ParsePage lists, in the same order, since link
    // positions are shared between the two.
    EXPECT_EQ(Hrefs(markup.str()), reader) << name;
  }
}

// --- The search over the fake engine -------------------------------------------------------------

using testing::FakeBrowser;

// A page of `count` links "Link i", with `label` as the text of link `match` (none when -1).
std::shared_ptr<FakeBrowser> ListPage(int count, int match, const std::string& label = "下一页") {
  // The markup and the engine's link list are built in step, so link i in one is link i in the
  // other. The engine's text is padded with blanks while the markup's is not. The markup's
  // relative "p<i>.html" must resolve against the page address to the engine's absolute href.
  auto page = Page("http://forum.example/thread/page1.html");
  std::string markup = "<html><body>\n";
  for (int i = 0; i < count; ++i) {
    std::string text = i == match ? label : "Link " + std::to_string(i);
    markup += "<a href=\"p" + std::to_string(i) + ".html\">" + text + "</a>\n";
    page->AddLink(" " + text + " ", "http://forum.example/thread/p" + std::to_string(i) + ".html");
  }
  page->markup = markup + "</body></html>";
  return page;
}

FastSearch Search(FakeBrowser& page, const std::string& label) {
  // The browser, document, links collection and length are fetched first. Resetting `calls` only
  // after that makes the counts measure FastFindPageLink alone.
  auto browser = page.NewReference();
  auto document = browser->GetDocument();
  auto links = document->Links();
  auto length = links->Length();
  page.calls = {};
  return FastFindPageLink(*browser, *document, *links, *length, label);
}

TEST(FastSearch, FindsTheMatchInTheSameFewCallsWhateverThePageSize) {
  int calls_small = 0;
  // The matching link is the last one, at 200 and at 5000 links, so a linear read of the engine's
  // links would show up as a difference in cost.
  for (int count : {200, 5000}) {
    auto page = ListPage(count, count - 1);
    FastSearch fast = Search(*page, "下一页");
    EXPECT_EQ(fast.outcome, FastOutcome::kFound);
    EXPECT_EQ(fast.position, count - 1);
    // Only one candidate is read through the engine, so `checked` is 1 whatever the page size.
    EXPECT_EQ(fast.checked, 1);
    // The markup, the page's address, then the one link: its element, text and address.
    EXPECT_EQ(page->calls.markups, 1);
    EXPECT_EQ(page->calls.location_urls, 1);
    EXPECT_EQ(page->calls.items, 1);
    EXPECT_EQ(page->calls.texts, 1);
    EXPECT_EQ(page->calls.hrefs, 1);
    // The total from the 200-link page is kept and must equal the total from the 5000-link page.
    if (count == 200)
      calls_small = page->calls.total();
    else
      EXPECT_EQ(page->calls.total(), calls_small);
    // Clicking the returned link must hit the engine's link at the same position the markup scan
    // chose.
    fast.link->Click();
    EXPECT_EQ(page->ClickedLink(), count - 1);
  }
}

TEST(FastSearch, ProvesThatNoLinkMatchesWithoutReadingAny) {
  // Match -1 gives a page with no link labelled "下一页", so no link's text can hold the key.
  auto page = ListPage(300, -1);
  FastSearch fast = Search(*page, "下一页");
  EXPECT_EQ(fast.outcome, FastOutcome::kNoMatch);
  EXPECT_EQ(page->calls.items, 0);
  // Reading the markup alone settles the outcome; no link element is fetched.
  EXPECT_EQ(page->calls.total(), 1);  // the markup
}

TEST(FastSearch, CandidatesThatDoNotMatchAreReadAndPassedOver) {
  auto page = ListPage(50, 40);
  // Link 10's text holds the label's characters in order, so the scan makes it a candidate. The
  // engine reads it and passes it over.
  page->links[10].text = "下一页 >>";  // its markup says so too
  // Nine is the length of ">Link 10<". The markup must change along with the engine's text, or
  // link 10 would not become a candidate.
  page->markup->replace(page->markup->find(">Link 10<"), 9, ">下一页 >><");
  FastSearch fast = Search(*page, "下一页");
  EXPECT_EQ(fast.outcome, FastOutcome::kFound);
  EXPECT_EQ(fast.position, 40);
  // Two links are read: the false candidate at 10 and the match at 40.
  EXPECT_EQ(fast.checked, 2);
}

TEST(FastSearch, AddressesResolveAgainstTheBaseTheMarkupNames) {
  auto page = Page("http://forum.example/thread/page1.html");
  // The base element makes the relative "n.html" resolve to the cdn address rather than to the
  // page's own folder.
  page->markup = "<head><base href=\"http://cdn.example/t/\"></head><a href=\"n.html\">下一页</a>";
  page->AddLink("下一页", "http://cdn.example/t/n.html");
  EXPECT_EQ(Search(*page, "下一页").outcome, FastOutcome::kFound);
  // The engine now reports the address resolved against the page rather than the base, so the
  // markup's address no longer matches and the search gives up.
  page->links[0].href = "http://forum.example/thread/n.html";
  EXPECT_EQ(Search(*page, "下一页").outcome, FastOutcome::kAddressDiffers);
}

struct GiveUpCase {
  friend void PrintTo(const GiveUpCase& c, std::ostream* os) { *os << c.scenario; }
  const char* scenario;
  // Applied to a freshly built 40-link page with its match at 30, to spoil one thing the fast
  // search relies on.
  std::function<void(FakeBrowser&)> spoil;
  std::string label;
  FastOutcome outcome;
};

class FastSearchGivesUp : public ::testing::TestWithParam<GiveUpCase> {};

// Whenever the search gives up, the turn's scan still finds what it always finds.
TEST_P(FastSearchGivesUp, AndTheScanDecides) {
  // First the fast search alone must report the case's outcome.
  auto page = ListPage(40, 30);
  GetParam().spoil(*page);
  EXPECT_EQ(Search(*page, GetParam().label).outcome, GetParam().outcome);

  // A second page is spoiled in the same way, but its markup is removed, so FindPageLink cannot
  // take the fast route on it.
  auto scanned = ListPage(40, 30);
  GetParam().spoil(*scanned);
  scanned->markup.reset();
  page->calls = {};
  auto found = FindPageLink(*page->NewReference(), GetParam().label);
  auto expected = FindPageLink(*scanned->NewReference(), GetParam().label);
  // FindPageLink on the spoiled page with markup must agree with the page without markup, both on
  // whether a link is found and on which engine link gets clicked.
  EXPECT_EQ(found != nullptr, expected != nullptr);
  if (found) found->Click();
  if (expected) expected->Click();
  EXPECT_EQ(page->ClickedLink(), scanned->ClickedLink());
}

// Removing the page address makes reading fail just as a failing link text does. Swapping links 29
// and 30 puts the candidate's position on the wrong engine link, so the address check catches the
// reordering. The label "»" filters to an empty key, so every link is a candidate. "<a/href=x>" is
// a link the scan reads but the page reader does not. Markup from another page holds 1 link
// against the engine's 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, FastSearchGivesUp,
    ::testing::Values(
        GiveUpCase{"no markup", [](FakeBrowser& p) { p.markup.reset(); }, "下一页",
                   FastOutcome::kNoMarkup},
        GiveUpCase{"a link more in the engine",
                   [](FakeBrowser& p) { p.AddLink("下一页", "http://late.example/"); }, "下一页",
                   FastOutcome::kCountDiffers},
        GiveUpCase{"a link less in the engine", [](FakeBrowser& p) { p.links.pop_back(); },
                   "下一页", FastOutcome::kCountDiffers},
        GiveUpCase{"the candidate's address differs",
                   [](FakeBrowser& p) { p.links[30].href = "http://elsewhere.example/"; }, "下一页",
                   FastOutcome::kAddressDiffers},
        GiveUpCase{"two links in the engine's other order",
                   [](FakeBrowser& p) { std::swap(p.links[29], p.links[30]); }, "下一页",
                   FastOutcome::kAddressDiffers},
        GiveUpCase{"the candidate cannot be read",
                   [](FakeBrowser& p) { p.links[30].text_fails = true; }, "下一页",
                   FastOutcome::kReadFailed},
        GiveUpCase{"the page's address cannot be read", [](FakeBrowser& p) { p.address.reset(); },
                   "下一页", FastOutcome::kReadFailed},
        GiveUpCase{"a label of nothing the filter can use", [](FakeBrowser&) {}, "»",
                   FastOutcome::kTooManyCandidates},
        GiveUpCase{"the markup scan reads a link the page reader does not",
                   [](FakeBrowser& p) { *p.markup += "<a/href=x>y</a>"; }, "下一页",
                   FastOutcome::kLinksDisagree},
        GiveUpCase{"the markup is another page's",
                   [](FakeBrowser& p) { p.markup = "<a href=x>下一页</a>"; }, "下一页",
                   FastOutcome::kCountDiffers}),
    ScenarioName<::testing::TestParamInfo<GiveUpCase>>);

}  // namespace
}  // namespace tovanel::pageturn
