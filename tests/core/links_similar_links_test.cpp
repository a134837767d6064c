// The similar-link watch's rules for one scan: which of a page's links join the collected links
// and when the panel is rewritten.
#include <gtest/gtest.h>

#include "links/similar_links.h"
#include "testing/fake_browser.h"

namespace tovanel::links {
namespace {

using testing::FakeBrowser;

WatchOptions Watching(std::string address_must_contain, bool keep_history) {
  WatchOptions options;
  options.find_similar = true;
  options.keep_history = keep_history;
  options.filter.address_must_contain = std::move(address_must_contain);
  return options;
}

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
  std::optional<std::string> shown = ApplyPageLinks(page, Watching("thread", false), links);
  EXPECT_EQ(Addresses(links), (std::vector<std::string>{"http://x/thread/1", "http://x/thread/5"}));
  ASSERT_TRUE(shown);
  EXPECT_EQ(*shown, BuildLinkPage(std::nullopt, links, LinkLayout::kHorizontal));
  EXPECT_EQ(shown->find("摘录网址"), std::string::npos);  // no source line
}

TEST(SimilarLinks, KeepHistoryGrowsFromPageToPageAndRewritesOnlyOnAdditions) {
  const std::vector<PageLink> page_a = {{"http://x/t/1", "a1"}, {"http://x/t/2", "a2"}};
  const std::vector<PageLink> page_b = {{"http://x/T/2", "b2"}, {"http://x/t/3", "b3"}};
  CollectedLinks links;
  const WatchOptions options = Watching("x/", true);
  EXPECT_TRUE(ApplyPageLinks(page_a, options, links));
  EXPECT_TRUE(ApplyPageLinks(page_b, options, links));
  EXPECT_EQ(Addresses(links),
            (std::vector<std::string>{"http://x/t/1", "http://x/t/2", "http://x/t/3"}));
  // Back on page A: nothing new, the panel is left alone.
  EXPECT_FALSE(ApplyPageLinks(page_a, options, links));
  EXPECT_EQ(links.size(), 3u);
}

TEST(SimilarLinks, WithoutHistoryEachScanStartsAfreshAndDropsVanish) {
  CollectedLinks links = {{"http://dropped/1", "dropped"}};
  const std::vector<PageLink> none = {{"http://x/other", "no match"}};
  // A page with nothing qualifying empties the lists but leaves the panel as it is.
  EXPECT_FALSE(ApplyPageLinks(none, Watching("/t/", false), links));
  EXPECT_TRUE(links.empty());
  const std::vector<PageLink> page = {{"http://x/t/1", "a1"}};
  EXPECT_TRUE(ApplyPageLinks(page, Watching("/t/", false), links));
  EXPECT_TRUE(ApplyPageLinks(page, Watching("/t/", false), links));  // counts as new again
  EXPECT_EQ(Addresses(links), (std::vector<std::string>{"http://x/t/1"}));
}

TEST(SimilarLinks, VerticalLayoutListsOneLinkPerItem) {
  WatchOptions options = Watching("t", false);
  options.layout = LinkLayout::kVertical;
  CollectedLinks links;
  std::optional<std::string> shown =
      ApplyPageLinks(std::vector<PageLink>{{"t1", "one"}}, options, links);
  ASSERT_TRUE(shown);
  EXPECT_NE(shown->find("<li><a href=\"t1\">one</a>"), std::string::npos);
}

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
    for (int i = 0; i < 500; ++i)
      page.push_back({(round ? "X/" : "x/") + std::to_string(i), "t"});
  CollectedLinks links = {{"x/0", "t"}};
  links.shrink_to_fit();
  EXPECT_TRUE(ApplyPageLinks(page, Watching("/", true), links));
  ASSERT_EQ(links.size(), 500u);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(links[size_t(i)].address, "x/" + std::to_string(i));
  // Ä and ä are not folded: only ASCII letters are.
  const std::vector<PageLink> accented = {{"x/\xc3\x84", "t"}, {"x/\xc3\xa4", "t"}};
  EXPECT_TRUE(ApplyPageLinks(accented, Watching("/", true), links));
  EXPECT_EQ(links.size(), 502u);
}

}  // namespace
}  // namespace tovanel::links
