// The similar-link watch's rules for one scan: which of a page's links join the collected links
// and when the panel is rewritten.
#include <gtest/gtest.h>

#include "base/text.h"
#include "links/similar_links.h"
#include "testing/fake_browser.h"

namespace tovanel::links {
namespace {

using testing::FakeBrowser;

// The plain ASCII comparison, enough for tests whose addresses are all ASCII; the tests near the
// end swap in FoldingCollation to see when a collation is consulted at all.
const AsciiCaseInsensitiveCollation kAsciiCase;

// Options with find_similar ticked and the given address filter; keep_history decides whether a
// scan adds to the collected links or starts them afresh.
WatchOptions Watching(std::string address_must_contain, bool keep_history) {
  WatchOptions options;
  options.find_similar = true;
  options.keep_history = keep_history;
  options.filter.address_must_contain = std::move(address_must_contain);
  return options;
}

// Reduces collected links to their addresses, in order, so a test checks both which were taken and
// the order they were taken in.
std::vector<std::string> Addresses(const CollectedLinks& links) {
  std::vector<std::string> out;
  for (const CollectedLink& link : links) out.push_back(link.address);
  return out;
}

TEST(SimilarLinks, IsOnOnlyWhenTickedWithAnAddressFilter) {
  struct Case {
    bool find;
    const char* filter;
    bool on;
  } cases[] = {{true, "a", true}, {true, "", false}, {false, "a", false}};
  // Each case starts from Watching and overrides only find_similar, so the filter and the tick are
  // the only inputs that vary.
  for (const Case& c : cases) {
    WatchOptions options = Watching(c.filter, false);
    options.find_similar = c.find;
    EXPECT_EQ(WatchIsOn(options), c.on) << c.find << " '" << c.filter << "'";
  }
}

TEST(SimilarLinks, TakesEachQualifyingAddressOnceIgnoringCase) {
  const std::vector<PageLink> page = {
      {"http://x/thread/1", "one"},
      {"http://x/THREAD/1", "one again"},     // differs in case only
      {"http://x/thread/2#reply", "anchor"},  // "#": never taken
      {"http://x/thread/3", ""},              // no text: never taken
      {"http://x/other/4", "filtered"},       // fails the address filter
      {"http://x/thread/5", "five"},
  };
  CollectedLinks links;
  // The result is the page to show, or nothing when the panel is to be left as it is.
  std::optional<std::string> shown =
      ApplyPageLinks(page, Watching("thread", false), kAsciiCase, links);
  EXPECT_EQ(Addresses(links), (std::vector<std::string>{"http://x/thread/1", "http://x/thread/5"}));
  ASSERT_TRUE(shown);
  // With no source address and the default horizontal layout, the shown page is exactly what
  // BuildLinkPage makes of the collected links, and the next check confirms that no source line's
  // text appears in it.
  EXPECT_EQ(*shown, BuildLinkPage(std::nullopt, links, LinkLayout::kHorizontal));
  EXPECT_EQ(shown->find("摘录网址"), std::string::npos);  // no source line
}

TEST(SimilarLinks, KeepHistoryGrowsFromPageToPageAndRewritesOnlyOnAdditions) {
  const std::vector<PageLink> page_a = {{"http://x/t/1", "a1"}, {"http://x/t/2", "a2"}};
  const std::vector<PageLink> page_b = {{"http://x/T/2", "b2"}, {"http://x/t/3", "b3"}};
  CollectedLinks links;
  const WatchOptions options = Watching("x/", true);
  EXPECT_TRUE(ApplyPageLinks(page_a, options, kAsciiCase, links));
  EXPECT_TRUE(ApplyPageLinks(page_b, options, kAsciiCase, links));
  EXPECT_EQ(Addresses(links),
            (std::vector<std::string>{"http://x/t/1", "http://x/t/2", "http://x/t/3"}));
  // Back on page A: nothing new, the panel is left alone.
  EXPECT_FALSE(ApplyPageLinks(page_a, options, kAsciiCase, links));
  EXPECT_EQ(links.size(), 3u);
}

TEST(SimilarLinks, WithoutHistoryEachScanStartsAfreshAndDropsVanish) {
  CollectedLinks links = {{"http://dropped/1", "dropped"}};
  const std::vector<PageLink> none = {{"http://x/other", "no match"}};
  // A page with nothing qualifying empties the lists but leaves the panel as it is.
  EXPECT_FALSE(ApplyPageLinks(none, Watching("/t/", false), kAsciiCase, links));
  EXPECT_TRUE(links.empty());
  const std::vector<PageLink> page = {{"http://x/t/1", "a1"}};
  EXPECT_TRUE(ApplyPageLinks(page, Watching("/t/", false), kAsciiCase, links));
  // The list was emptied before this scan, so the same link is added again and the panel is
  // rewritten.
  EXPECT_TRUE(
      ApplyPageLinks(page, Watching("/t/", false), kAsciiCase, links));  // counts as new again
  EXPECT_EQ(Addresses(links), (std::vector<std::string>{"http://x/t/1"}));
}

TEST(SimilarLinks, VerticalLayoutListsOneLinkPerItem) {
  WatchOptions options = Watching("t", false);
  options.layout = LinkLayout::kVertical;
  CollectedLinks links;
  std::optional<std::string> shown =
      ApplyPageLinks(std::vector<PageLink>{{"t1", "one"}}, options, kAsciiCase, links);
  ASSERT_TRUE(shown);
  EXPECT_NE(shown->find("<li><a href=\"t1\">one</a>"), std::string::npos);
}

// A link whose text cannot be read is skipped on its own, while the others keep their order, so
// the second read link is the page's third.
TEST(SimilarLinks, ReadsThePageLinksInOrderSkippingUnreadableOnes) {
  auto page = FakeBrowser::Showing("http://x/");
  page->AddLink("one", "http://x/1").AddLink("broken", "http://x/2").AddLink("three", "http://x/3");
  page->links[1].text_fails = true;
  std::unique_ptr<engine::Browser> browser = page->NewReference();
  std::optional<std::vector<PageLink>> links = ReadPageLinks(*browser);
  ASSERT_TRUE(links);
  ASSERT_EQ(links->size(), 2u);
  EXPECT_EQ((*links)[0].address, "http://x/1");
  EXPECT_EQ((*links)[1].text, "three");
}

TEST(SimilarLinks, APageThatCannotBeReadEndsTheScan) {
  struct Case {
    const char* what;
    void (*spoil)(FakeBrowser&);
  } cases[] = {
      {"no document", [](FakeBrowser& b) { b.has_document = false; }},
      {"no links collection", [](FakeBrowser& b) { b.links_fail = true; }},
      {"no length", [](FakeBrowser& b) { b.length_fails = true; }},
  };
  // A fresh fake page for each case, so exactly one read failure is in play at a time.
  for (const Case& c : cases) {
    auto page = FakeBrowser::Showing("http://x/");
    page->AddLink("one", "http://x/1");
    c.spoil(*page);
    std::unique_ptr<engine::Browser> browser = page->NewReference();
    EXPECT_FALSE(ReadPageLinks(*browser)) << c.what;
  }
}

// Many short addresses (kept inside the string objects themselves), collected while the list
// grows: the presence test must still see every one, whatever the list did with its storage.
TEST(SimilarLinks, ManyShortAddressesAreEachTakenOnceWhileTheListGrows) {
  std::vector<PageLink> page;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 500; ++i) page.push_back({(round ? "X/" : "x/") + std::to_string(i), "t"});
  CollectedLinks links = {{"x/0", "t"}};
  // Asks for capacity equal to the size, so the first addition is likely to move the list's
  // storage. Only x/1 to x/499 are added and the whole second round is duplicates, giving exactly
  // 500.
  links.shrink_to_fit();
  EXPECT_TRUE(ApplyPageLinks(page, Watching("/", true), kAsciiCase, links));
  ASSERT_EQ(links.size(), 500u);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(links[size_t(i)].address, "x/" + std::to_string(i));
}

// A comparison that also folds Ä and Ж, as the system's does, and counts how often it is asked.
class FoldingCollation final : public Collation {
 public:
  // Compares folded copies of both sides by plain byte order and returns -1, 0 or 1; every call is
  // counted.
  int Compare(std::string_view a, std::string_view b) const override {
    ++calls;
    std::string fa = Fold(a), fb = Fold(b);
    return fa < fb ? -1 : fa > fb ? 1 : 0;
  }
  // Mutable because Compare is const but still has to count.
  mutable int calls = 0;

 private:
  static std::string Fold(std::string_view text) {
    std::string folded = AsciiLower(text);
    // Each listed sequence is two bytes long, hence the replace length; the inner loop repeats
    // until no occurrence of the upper form remains.
    for (auto [upper, lower] : {std::pair{"\xc3\x84", "\xc3\xa4"}, {"\xd0\x96", "\xd0\xb6"}})
      for (size_t at; (at = folded.find(upper)) != std::string::npos;) folded.replace(at, 2, lower);
    return folded;
  }
};

TEST(SimilarLinks, AddressesBeyondAsciiAreComparedByTheSystemsComparison) {
  struct Case {
    const char* scenario;
    std::vector<PageLink> page;
    std::vector<std::string> taken;
  } cases[] = {
      {"Ä and ä are one letter", {{"x/\xc3\x84", "t"}, {"X/\xc3\xa4", "t"}}, {"x/\xc3\x84"}},
      {"Ж and ж too, wherever they stand",
       {{"x/\xd0\x96/a", "t"}, {"x/\xd0\xb6/A", "t"}, {"x/\xd0\xb6/b", "t"}},
       {"x/\xd0\x96/a", "x/\xd0\xb6/b"}},
      {"chapters that differ only outside ASCII stay apart",
       {{"x/第一章", "t"}, {"x/第二章", "t"}, {"x/第一章", "t"}},
       {"x/第一章", "x/第二章"}},
      {"an ASCII address never equals one beyond it",
       {{"x/a", "t"}, {"x/a\xc3\xa4", "t"}},
       {"x/a", "x/a\xc3\xa4"}},
  };
  // A new collation and an empty list for each case, with history on, so each case sees only its
  // own page; the third case shows that a repeated address is taken once.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    FoldingCollation collation;
    CollectedLinks links;
    ApplyPageLinks(c.page, Watching("/", true), collation, links);
    EXPECT_EQ(Addresses(links), c.taken);
  }
}

TEST(SimilarLinks, AsciiAddressesAreFoldedWithoutAskingTheSystem) {
  FoldingCollation collation;
  CollectedLinks links = {{"http://x/T/1", "one"}};
  const std::vector<PageLink> page = {
      {"http://x/t/1", "one"}, {"HTTP://X/T/2", "two"}, {"http://x/t/2", "two"}};
  EXPECT_TRUE(ApplyPageLinks(page, Watching("/", true), collation, links));
  EXPECT_EQ(Addresses(links), (std::vector<std::string>{"http://x/T/1", "HTTP://X/T/2"}));
  EXPECT_EQ(collation.calls, 0);
}

}  // namespace
}  // namespace tovanel::links
