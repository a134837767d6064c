// The similar-link watch with the system's own comparison: addresses that differ only in the
// case of a letter outside A to Z are one address, as the system's locale-aware comparison has it.
#include <gtest/gtest.h>

#include "base/collation_win.h"
#include "links/similar_links.h"

namespace tovanel::links {
namespace {

TEST(SimilarLinksOnTheSystem, LettersOfEveryScriptFoldAndOtherTextsStayApart) {
  WatchOptions options;
  options.find_similar = true;
  options.keep_history = true;
  options.filter.address_must_contain = "/";
  const std::vector<PageLink> page = {
      {"http://x/\xc3\x84rger", "1"},  // Ärger
      {"HTTP://X/\xc3\xa4rger", "2"},  // ärger: the same address
      {"http://x/\xd0\x96/1", "3"},    // Ж
      {"http://x/\xd0\xb6/1", "4"},    // ж: the same address
      {"http://x/第一章", "5"},
      {"http://x/第二章", "6"},        // another chapter
      {"http://x/\xef\xbc\xa1", "7"},  // Ａ (full width)
      {"http://x/A", "8"},             // not the same as the full-width letter
  };
  WinCollation collation;
  CollectedLinks links;
  ASSERT_TRUE(ApplyPageLinks(page, options, collation, links));
  std::vector<std::string> texts;
  for (const CollectedLink& link : links) texts.push_back(link.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "3", "5", "6", "7", "8"}));
}

}  // namespace
}  // namespace tovanel::links
