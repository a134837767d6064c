// A page turn with the ways of finding the page link beyond the shown label: every label of the
// direction's list, and the page's own rel="next"/"prev".
#include <gtest/gtest.h>

#include "links/html_address.h"
#include "links/html_page.h"
#include "pageturn/link_search.h"
#include "pageturn/page_relation.h"
#include "pageturn_fixture.h"

namespace tovanel::pageturn {
namespace {

// Request takes the browser as an int, so the enum value is converted once here and passed to
// every request below.
constexpr int kIe = int(BrowserKind::kInternetExplorer);
constexpr const char* kAddress = "http://site.example/dir/page.html";

// The engine's links of a page as the page reader renders it: texts, resolved addresses, rel.
void ServeLinksOf(FakeBrowser& fake, const std::string& markup) {
  // The same markup the turner may read is parsed here, so the engine's link list and the markup
  // stay in step and link indexes agree between the two.
  const html::Page page = html::ParsePage(markup);
  const std::string base =
      page.base_href ? html::ResolveAddress(kAddress, *page.base_href) : std::string(kAddress);
  // Each parsed link becomes one engine link, in page.links order, so the N of "click N" is a
  // position in that list and not in the raw markup.
  for (const html::Link& link : page.links)
    fake.links.push_back({link.text, html::ResolveAddress(base, link.href), link.rel});
}

// What the turn did to the page: "click N", "open ADDRESS", or "nothing".
std::string Done(const FakeBrowser& fake) {
  std::string done;
  // A value of -1 is taken as no click. The click is written before any navigations, so a turn
  // that did both would read like "click 1, open ..." and fail every case that expects a single
  // action.
  if (fake.ClickedLink() != -1) done = "click " + std::to_string(fake.ClickedLink());
  for (const auto& navigation : fake.navigations)
    done += (done.empty() ? "" : ", ") + std::string("open ") + navigation.url;
  return done.empty() ? "nothing" : done;
}

// Describes one scenario of the parameterised suites: the page, the request's labels and options,
// and the expected result for each of the two test bodies.
struct PageCase {
  // Lets gtest print a failing parameter by its scenario text instead of its raw bytes.
  friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.scenario; }
  const char* scenario;
  std::string markup;
  std::string label;                    // the shown label
  std::vector<std::string> label_list;  // the direction's list
  TurnOptions options;
  TurnDirection direction;
  std::string done;  // what the turn does, read from the markup or through the engine alone
  // What it does when the engine gives no markup, where that differs: a <link> element can
  // only be read from the markup.
  const char* done_without_markup = nullptr;
};

// These are the option sets the cases use: neither option, each one alone, or both.
constexpr TurnOptions kOff{};
constexpr TurnOptions kEveryLabel{.try_every_label = true};
constexpr TurnOptions kRelation{.follow_page_relation = true};
constexpr TurnOptions kBoth{.try_every_label = true, .follow_page_relation = true};
constexpr TurnDirection kNext = TurnDirection::kNext;
constexpr TurnDirection kPrevious = TurnDirection::kPrevious;
// Holds the next direction's list. In "the list's order does not matter", 下一页>> stands first on
// the page but after 下一章 in this list, and the expected click 0 shows that page order wins.
const std::vector<std::string> kNextList = {"下一页", "下一页>>", "下一章", "Next »"};

class TurnOptionsOnPages : public ::testing::TestWithParam<PageCase> {
 protected:
  // Runs the current case once on a fresh desktop and returns what happened to the page.
  // with_markup decides whether the engine also hands over the page's source.
  std::string Turn(bool with_markup) {
    const PageCase& c = GetParam();
    TurnerOnDesktop on;
    auto page = Page(kAddress);
    // The engine's links are served in both bodies, so only the availability of the markup differs
    // between them.
    ServeLinksOf(*page, c.markup);
    // Without markup the turner has only the engine's links and their rel, which is why <link>
    // elements go unfound in ThroughTheEngineAlone.
    if (with_markup) page->markup = c.markup;
    on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
    TurnRequest request = Request(c.label, kIe);
    request.label_list = c.label_list;
    request.options = c.options;
    request.direction = c.direction;
    const TurnOutcome outcome = on.turner.TurnPage(request);
    const std::string done = Done(*page);
    // The outcome tells the same story as the page.
    if (done == "nothing")
      EXPECT_EQ(outcome, TurnOutcome::kNoMatch);
    else
      EXPECT_TRUE(outcome == TurnOutcome::kMatched || outcome == TurnOutcome::kFollowedRelation);
    return done;
  }
};

TEST_P(TurnOptionsOnPages, FromTheMarkup) {
  EXPECT_EQ(Turn(/*with_markup=*/true), GetParam().done);
}

TEST_P(TurnOptionsOnPages, ThroughTheEngineAlone) {
  const PageCase& c = GetParam();
  // Cases without done_without_markup expect the same result both ways. Cases with a <link>
  // element expect their own result: "nothing", or the anchor's click when an anchor also carries
  // rel.
  EXPECT_EQ(Turn(/*with_markup=*/false), c.done_without_markup ? c.done_without_markup : c.done);
}

// These cases try every label of the list. In "on each label keeps the matching rules", "下一章 2"
// and "[下一章]" match no label while " NEXT » " matches "Next »" despite case and spaces, so link 2
// is clicked. Empty list entries and an image's alt text never match.
INSTANTIATE_TEST_SUITE_P(
    EveryLabel, TurnOptionsOnPages,
    ::testing::Values(
        PageCase{"off only the shown label counts",
                 "<a href=1>目录</a><a href=3>下一章</a><a href=2>下一页&gt;&gt;</a>", "下一页",
                 kNextList, kOff, kNext, "nothing"},
        PageCase{"on the earliest link carrying any label wins",
                 "<a href=1>目录</a><a href=3>下一章</a><a href=2>下一页&gt;&gt;</a>", "下一页",
                 kNextList, kEveryLabel, kNext, "click 1"},
        PageCase{"on the list's order does not matter",
                 "<a href=2>下一页&gt;&gt;</a><a href=3>下一章</a>", "下一页", kNextList,
                 kEveryLabel, kNext, "click 0"},
        PageCase{"on the shown label counts though not in the list",
                 "<a href=1>x</a><a href=2>Next Page</a>", "next page", kNextList, kEveryLabel,
                 kNext, "click 1"},
        PageCase{"on each label keeps the matching rules",
                 "<a href=1>下一章 2</a><a href=2>[下一章]</a><a href=3> NEXT \xC2\xBB </a>",
                 "下一页", kNextList, kEveryLabel, kNext, "click 2"},
        PageCase{"on empty labels in the list match no empty link",
                 "<a href=1></a><a href=2>下一章</a>",
                 "下一页",
                 {"", "下一章"},
                 kEveryLabel,
                 kNext,
                 "click 1"},
        PageCase{"on no link carries any label", "<a href=1>1</a><a href=2>2</a>", "下一页",
                 kNextList, kEveryLabel, kNext, "nothing"},
        PageCase{"on a label only in an image's alternative text",
                 "<a href=1>x</a><a href=2><img src=n.png alt=\"下一章\"></a>", "下一页", kNextList,
                 kEveryLabel, kNext, "nothing"}),
    ScenarioName<::testing::TestParamInfo<PageCase>>);

// These cases follow rel. A <link> element is read only from the markup, and its href resolves
// against the base. Between a <link> and an anchor, the earlier one in the markup wins. A labelled
// link beats any rel, and with both options rel is tried only after every label. <link> hrefs with
// javascript: (after leading space, any case) or data: are passed over, while an anchor with a
// script href is still clicked.
INSTANTIATE_TEST_SUITE_P(
    Relation, TurnOptionsOnPages,
    ::testing::Values(
        PageCase{"off rel next is not followed", "<a href=1>x</a><a href=p2.html rel=next>»</a>",
                 "下一页", kNextList, kOff, kNext, "nothing"},
        PageCase{"on an anchor with rel next is clicked",
                 "<a href=1>x</a><a href=p2.html rel=next>»</a>", "下一页", kNextList, kRelation,
                 kNext, "click 1"},
        PageCase{"on a link element's address is opened",
                 "<html><head><link rel=stylesheet href=s.css><link rel=next href=\"p2.html\">"
                 "</head><body><a href=1>x</a></body></html>",
                 "下一页", kNextList, kRelation, kNext, "open http://site.example/dir/p2.html",
                 "nothing"},
        PageCase{"on a link element on a page without links",
                 "<head><link rel=next href=/p2.html></head><body>text</body>",
                 "下一页",
                 {},
                 kRelation,
                 kNext,
                 "open http://site.example/p2.html",
                 "nothing"},
        PageCase{"on the address resolves against the base",
                 "<head><base href=\"http://other.example/b/\"><link rel=next href=p2></head>"
                 "<body><a href=1>x</a></body>",
                 "下一页",
                 {},
                 kRelation,
                 kNext,
                 "open http://other.example/b/p2",
                 "nothing"},
        PageCase{"on a link element before the anchor comes first",
                 "<head><link rel=next href=p3.html></head><body><a href=p2.html rel=next>»</a>",
                 "下一页",
                 {},
                 kRelation,
                 kNext,
                 "open http://site.example/dir/p3.html",
                 "click 0"},
        PageCase{"on an anchor before a link element comes first",
                 "<body><a href=p2.html rel=next>»</a><link rel=next href=p3.html></body>",
                 "下一页",
                 {},
                 kRelation,
                 kNext,
                 "click 0"},
        PageCase{"on a label's link wins over an earlier rel",
                 "<a href=p2.html rel=next>»</a><a href=1>下一页</a>",
                 "下一页",
                 {},
                 kRelation,
                 kNext,
                 "click 1"},
        PageCase{"on with every label rel comes only after all labels",
                 "<a href=p2.html rel=next>»</a><a href=1>下一章</a>", "下一页", kNextList, kBoth,
                 kNext, "click 1"},
        PageCase{"on rel tokens are separated by white space and fold A to Z",
                 "<a href=1 rel=\"nextpage\">a</a><a href=2 rel=\"next-page\">b</a>"
                 "<a href=3 rel=\"nofollow\tNeXt\n\">c</a>",
                 "下一页",
                 {},
                 kRelation,
                 kNext,
                 "click 2"},
        PageCase{"on rel prev for the previous page",
                 "<a href=1 rel=next>»</a><a href=2 rel=\"prev\">«</a>",
                 "上一页",
                 {},
                 kRelation,
                 kPrevious,
                 "click 1"},
        PageCase{"on rel previous for the previous page",
                 "<a href=1 rel=next>»</a><a href=2 rel=\"Previous start\">«</a>",
                 "上一页",
                 {},
                 kRelation,
                 kPrevious,
                 "click 1"},
        PageCase{"on rel next is no previous page",
                 "<a href=1 rel=next>»</a>",
                 "上一页",
                 {},
                 kRelation,
                 kPrevious,
                 "nothing"},
        PageCase{"on an image-map area with rel next",
                 "<map><area href=2 rel=next alt=\"\"></map><a href=1>x</a>",
                 "下一页",
                 {},
                 kRelation,
                 kNext,
                 "click 0"},
        PageCase{"on an anchor without an address is no link",
                 "<a name=n rel=next>»</a><a href=1>x</a>",
                 "下一页",
                 {},
                 kRelation,
                 kNext,
                 "nothing"},
        PageCase{"on a link element without an address is passed over",
                 "<head><link rel=next><link rel=prev href=0.html></head><a href=2 rel=next>»</a>",
                 "下一页",
                 {},
                 kRelation,
                 kNext,
                 "click 0"},
        PageCase{"on an empty shown label still follows rel",
                 "<a href=2 rel=next>»</a>",
                 "",
                 {},
                 kRelation,
                 kNext,
                 "click 0"},
        PageCase{
            "on a link element whose address runs script is passed over",
            "<head><link rel=next href=\" JavaScript:alert(1)\"><link rel=next href=\"data:,x\">"
            "<link rel=next href=p2.html></head><a href=1>x</a>",
            "下一页",
            {},
            kRelation,
            kNext,
            "open http://site.example/dir/p2.html",
            "nothing"},
        PageCase{"on an anchor with a script address is clicked as a user would",
                 "<a href=\"javascript:go(2)\" rel=next>»</a>",
                 "下一页",
                 {},
                 kRelation,
                 kNext,
                 "click 0"},
        PageCase{"on no label and no rel",
                 "<a href=1>1</a><a href=2 rel=nofollow>2</a>",
                 "下一页",
                 {},
                 kRelation,
                 kNext,
                 "nothing"}),
    ScenarioName<::testing::TestParamInfo<PageCase>>);

// --- Around the page -----------------------------------------------------------------------------

TEST(TurnOptions, TheLabelsOfATurn) {
  // Without the option only the shown label is sought, and the list is ignored.
  TurnRequest request = Request("下一页", kIe);
  request.label_list = {"下一章", "", "下一页", "Next"};
  EXPECT_EQ(TurnLabels(request), (std::vector<std::string>{"下一页"}));
  request.options.try_every_label = true;
  // With the option, the shown label comes first, then the list in order with the empty entry and
  // the repeat of the shown label dropped: {下一章, "", 下一页, Next} becomes {下一页, 下一章, Next}.
  EXPECT_EQ(TurnLabels(request), (std::vector<std::string>{"下一页", "下一章", "Next"}));
  request.label.clear();
  // An empty shown label is dropped as well, which leaves the list alone in its own order.
  EXPECT_EQ(TurnLabels(request), (std::vector<std::string>{"下一章", "下一页", "Next"}));
}

// A request with nothing to look for ends as kNoLabel before any window or page is touched.
TEST(TurnOptions, WithNothingToLookForNoBrowserIsSought) {
  TurnerOnDesktop on;
  auto page = Page(kAddress);
  page->AddLink("下一章");
  on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  TurnRequest request = Request("", kIe);
  request.label_list = {"下一章"};
  EXPECT_EQ(on.turner.TurnPage(request), TurnOutcome::kNoLabel) << "the list needs the option";
  request.options.try_every_label = true;
  request.label_list = {"", ""};
  // A list made only of empty strings counts as no label either.
  EXPECT_EQ(on.turner.TurnPage(request), TurnOutcome::kNoLabel);
  // No view was asked of the engine and no call reached the page, which shows the turn stopped
  // before any search.
  EXPECT_TRUE(on.scene.engine.views_asked.empty());
  EXPECT_EQ(page->calls.total(), 0);
}

TEST(TurnOptions, TheOutcomeSaysWhetherALabelOrTheRelationTurnedThePage) {
  TurnerOnDesktop on;
  auto page = Page(kAddress);
  // Link 0 carries a list label, and link 1 carries only rel=next.
  const std::string markup = "<a href=1>下一章</a><a href=2 rel=next>»</a>";
  ServeLinksOf(*page, markup);
  page->markup = markup;
  on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  TurnRequest request = Request("下一页", kIe);
  request.label_list = {"下一章"};
  request.options = kBoth;
  // With both options the list label matches before rel is tried, so link 0 is clicked and the
  // outcome is kMatched.
  EXPECT_EQ(on.turner.TurnPage(request), TurnOutcome::kMatched);
  request.options = kRelation;
  // With rel only, the shown label 下一页 is absent from the page, so rel=next decides: link 1 is
  // clicked and the outcome is kFollowedRelation.
  EXPECT_EQ(on.turner.TurnPage(request), TurnOutcome::kFollowedRelation);
  // Each link was clicked once across the two turns, one click per turn.
  EXPECT_EQ(page->links[0].clicks, 1);
  EXPECT_EQ(page->links[1].clicks, 1);
}

TEST(TurnOptions, OneMarkupReadServesTheLabelsAndTheRelation) {
  TurnerOnDesktop on;
  auto page = Page(kAddress);
  // The <link> element in the head is the only rel on the page, and none of the anchors carries a
  // label.
  const std::string markup =
      "<head><link rel=next href=p2.html></head><a href=1>1</a><a href=2>2</a><a href=3>3</a>";
  ServeLinksOf(*page, markup);
  page->markup = markup;
  on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  TurnRequest request = Request("下一页", kIe);
  request.options = kRelation;
  EXPECT_EQ(on.turner.TurnPage(request), TurnOutcome::kFollowedRelation);
  EXPECT_EQ(Done(*page), "open http://site.example/dir/p2.html");
  // A single read of the markup served both the label search and the rel search.
  EXPECT_EQ(page->calls.markups, 1);
  EXPECT_EQ(page->calls.items, 0) << "no link had to be read";
  // The <link> address is opened as one navigation of the page itself, with no target frame and no
  // flags.
  ASSERT_EQ(page->navigations.size(), 1u);
  EXPECT_EQ(page->navigations[0].target_frame, "") << "the page's own window";
  EXPECT_EQ(page->navigations[0].flags, 0);
}

TEST(TurnOptions, AnAnchorFoundInTheMarkupIsTheOnlyLinkRead) {
  TurnerOnDesktop on;
  auto page = Page(kAddress);
  std::string markup;
  // Fifty plain anchors put the rel=next anchor at index 50.
  for (int i = 0; i < 50; ++i)
    markup += "<a href=" + std::to_string(i) + ">" + std::to_string(i) + "</a>";
  markup += "<a href=p2.html rel=next>»</a>";
  ServeLinksOf(*page, markup);
  page->markup = markup;
  on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  TurnRequest request = Request("下一页", kIe);
  request.options = kRelation;
  EXPECT_EQ(on.turner.TurnPage(request), TurnOutcome::kFollowedRelation);
  EXPECT_EQ(Done(*page), "click 50");
  EXPECT_EQ(page->calls.markups, 1);
  // Once the markup has located the anchor, it is fetched from the engine as a single item, and no
  // rel is read through the engine.
  EXPECT_EQ(page->calls.items, 1);
  EXPECT_EQ(page->calls.rels, 0);
}

// The engine holds a link the markup does not show (a script made it): the markup cannot be
// trusted for the links, and the engine's own rel decides.
TEST(TurnOptions, WhenTheEngineCountsOtherLinksItsOwnRelDecides) {
  // The extra engine link lands at index 1 in the first case and is clicked. In the second case
  // the markup's anchor also says next and comes first in engine order, at index 0. In the third
  // case the <link> element is still opened from the markup.
  struct Case {
    const char* scenario;
    std::string markup;
    std::string done;
  } cases[] = {
      {"rel only on the script's link", "<a href=1>1</a>", "click 1"},
      {"the markup's anchor is read through the engine", "<a href=2 rel=next>»</a>", "click 0"},
      {"a link element still counts", "<head><link rel=next href=p2.html></head><a href=1>1</a>",
       "open http://site.example/dir/p2.html"},
  };
  // Each case builds its own desktop, so clicks and navigations do not carry over between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    TurnerOnDesktop on;
    auto page = Page(kAddress);
    ServeLinksOf(*page, c.markup);
    page->markup = c.markup;
    // The extra link comes after every link the markup shows, so the engine counts one link more
    // than the markup.
    page->links.push_back({"more", "http://site.example/late.html", "next"});
    on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
    TurnRequest request = Request("下一页", kIe);
    request.options = kRelation;
    on.turner.TurnPage(request);
    EXPECT_EQ(Done(*page), c.done);
  }
}

TEST(TurnOptions, AnAnchorWhoseAddressDiffersInTheEngineIsNotTrusted) {
  TurnerOnDesktop on;
  auto page = Page(kAddress);
  const std::string markup = "<a href=1>1</a><a href=2 rel=next>2</a>";
  ServeLinksOf(*page, markup);
  page->markup = markup;
  // The engine's page has moved on: its second link is another, and the first now says next.
  page->links[1] = {"2", "http://elsewhere.example/", ""};
  // The next relation now lives on link 0 in the engine only. Click 0 shows that the engine's rel
  // chose once the markup's pick at index 1 no longer had the engine's address.
  page->links[0].rel = "next";
  on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
  TurnRequest request = Request("下一页", kIe);
  request.options = kRelation;
  on.turner.TurnPage(request);
  EXPECT_EQ(Done(*page), "click 0");
}

TEST(TurnOptions, TheEngineScanStopsAtALinkItCannotHaveAndPassesOverUnreadableRel) {
  // An element that cannot be had ends the scan at link 0, so link 2 is never reached. An
  // unreadable rel only passes over link 0, and since link 1 has no rel, link 2 is clicked.
  struct Case {
    const char* scenario;
    std::function<void(FakeBrowser&)> spoil;
    std::string done;
  } cases[] = {
      {"an element cannot be had", [](FakeBrowser& p) { p.links[0].item_fails = true; }, "nothing"},
      {"a rel cannot be read", [](FakeBrowser& p) { p.links[0].rel = std::nullopt; }, "click 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    TurnerOnDesktop on;
    auto page = Page(kAddress);
    // No markup is set, so only the engine scan can find links 0 and 2, both with rel next.
    ServeLinksOf(*page, "<a href=0 rel=next>0</a><a href=1>1</a><a href=2 rel=next>2</a>");
    c.spoil(*page);
    on.scene.OpenWindow(BrowserKind::kInternetExplorer, page);
    TurnRequest request = Request("下一页", kIe);
    request.options = kRelation;
    on.turner.TurnPage(request);
    EXPECT_EQ(Done(*page), c.done);
  }
}

TEST(TurnOptions, InAFrameTheRelationIsTheFramesOwn) {
  TurnerOnDesktop on;
  auto top = Page("http://site.example/frames.html");
  // The top page has its own link and its own <link rel=next>, and neither may be used.
  top->AddLink("x", "http://site.example/x");
  top->markup = "<head><link rel=next href=top2.html></head><a href=x>x</a>";
  auto frame = Page("http://site.example/story/ch1.html");
  frame->markup = "<head><link rel=next href=ch2.html></head><p>text</p>";
  top->AddFrame(frame);
  on.scene.OpenWindow(BrowserKind::kInternetExplorer, top);
  // With enabled set and position 0, the request is aimed at the one frame added above, as the
  // results below show.
  TurnRequest request = Request("下一页", kIe, {.enabled = true, .position = 0});
  request.options = kRelation;
  EXPECT_EQ(on.turner.TurnPage(request), TurnOutcome::kFollowedRelation);
  EXPECT_EQ(Done(*frame), "open http://site.example/story/ch2.html");
  EXPECT_EQ(Done(*top), "nothing");
}

// Tokens split on ASCII white space, including form feed and carriage return, and compare without
// case. Both "prev" and "previous" mean the previous page. "next-page", "nextpage", "preview" and
// "ne xt" hold no matching whole token, and one rel may declare both directions.
TEST(PageRelation, TheTokensOfRel) {
  struct Case {
    const char* rel;
    bool next;
    bool previous;
  } cases[] = {
      {"next", true, false},          {"NEXT", true, false},          {" next ", true, false},
      {"nofollow next", true, false}, {"\f\r\nnext\t", true, false},  {"next-page", false, false},
      {"nextpage", false, false},     {"prev", false, true},          {"Previous", false, true},
      {"prev next", true, true},      {"preview", false, false},      {"", false, false},
      {"ne xt", false, false},        {"next\xC2\xA0", false, false},  // no-break space is no
                                                                       // separator
  };
  for (const Case& c : cases) {
    // Each failure message quotes the rel, so the failing row can be told apart.
    EXPECT_EQ(DeclaresRelation(c.rel, TurnDirection::kNext), c.next) << "\"" << c.rel << "\"";
    EXPECT_EQ(DeclaresRelation(c.rel, TurnDirection::kPrevious), c.previous)
        << "\"" << c.rel << "\"";
  }
}

}  // namespace
}  // namespace tovanel::pageturn
