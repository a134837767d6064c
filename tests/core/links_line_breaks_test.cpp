#include "links/line_breaks.h"

#include <gtest/gtest.h>

namespace tovanel::links {
namespace {

// The text with "|" at every place a line may wrap.
std::string BreakPoints(std::string_view utf8) {
  const std::u32string text = DecodeUtf8(utf8);
  std::u32string marked;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && MayBreakBetween(text[i - 1], text[i])) marked.push_back(U'|');
    marked.push_back(text[i]);
  }
  return EncodeUtf8(marked);
}

TEST(LineBreaks, PlacesWhereALineMayWrap) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"next page", "next |page"},                      // Latin: after blanks only
      {"a  b", "a  |b"},                                // after the last of several blanks
      {"下一页", "下|一|页"},                           // Chinese: between any two characters
      {"ひらがなカタカナ", "ひ|ら|が|な|カ|タ|カ|ナ"},  // Japanese too
      {"第2章abc", "第|2|章|abc"},                      // Latin next to Chinese
      {"中文，好。", "中|文，|好。"},                   // no line starts with closing punctuation
      {"说（好）", "说|（好）"},                        // nor ends with opening punctuation
      {"中文,好", "中|文,|好"},                         // ASCII punctuation in Chinese text
      {"甲\u00A0\u00A0 乙", "甲\u00A0\u00A0 |乙"},      // non-breaking spaces glue
      {"a\u00A0b c", "a\u00A0b |c"},
      {"中\u3000文", "中\u3000|文"},                         // the ideographic space breaks
      {"http://example.com/a-b", "http://example.com/a-b"},  // one word
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BreakPoints(c.text), c.expected) << c.text;
}

TEST(LineBreaks, Utf8RoundTripAndMalformedInput) {
  EXPECT_EQ(DecodeUtf8("a中😀"), (std::u32string{U'a', U'中', U'😀'}));
  EXPECT_EQ(EncodeUtf8(U"a中😀"), "a中😀");
  EXPECT_EQ(DecodeUtf8("a\xFF"
                       "b"),
            (std::u32string{U'a', 0xFFFD, U'b'}));
  EXPECT_TRUE(IsBreakingSpace(U' '));
  EXPECT_FALSE(IsBreakingSpace(0x00A0));
}

}  // namespace
}  // namespace tovanel::links
