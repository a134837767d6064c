/*
 * Checks the text helpers in base/text.h and the iconv-backed GBK code page used by the tests.
 * ASCII case folding must leave Chinese and other non-ASCII bytes alone. Trimming drops bytes up
 * to 32 from both ends. UTF-8 and UTF-16 conversions round-trip and turn malformed input into
 * U+FFFD.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include "testing/iconv_codepage.h"

namespace tovanel {
namespace {

TEST(AsciiFolding, TouchesOnlyLatinCapitals) {
  EXPECT_EQ(AsciiLower("NeXT Page"), "next page");
  // Chinese UTF-8 bytes and non-ASCII Latin letters are left alone.
  EXPECT_EQ(AsciiLower("下一页ÄB"), "下一页Äb");
  EXPECT_TRUE(EqualsIgnoreAsciiCase("Next", "nEXT"));
  // Ä and ä differ only outside ASCII, so case-insensitive ASCII comparison must still see them as
  // different.
  EXPECT_FALSE(EqualsIgnoreAsciiCase("Ä", "ä"));
  // The trailing space makes the lengths differ, so the strings are unequal even though they match
  // when folded.
  EXPECT_FALSE(EqualsIgnoreAsciiCase("Next", "Next "));
}

TEST(TrimControlAndBlank, RemovesCodesUpTo32AtBothEndsOnly) {
  struct Case { std::string in, out; } cases[] = {
      {" \t\r\n下一页 \x01", "下一页"},
      {"a b", "a b"},
      {"\x1f\x20", ""},
      {"", ""},
      {"\x7fx\x7f", "\x7fx\x7f"},  // DEL (127) is above 32 and stays
  };
  for (const auto& c : cases) EXPECT_EQ(TrimControlAndBlank(c.in), c.out) << c.in;
}

TEST(Utf, RoundTripsBmpAndSupplementaryCharacters) {
  const std::string text = "下一页 Next 😀";
  std::u16string wide = Utf8ToUtf16(text);
  // The three Chinese characters are in the BMP and take one unit each; " Next " takes 6; the
  // emoji is supplementary and takes a surrogate pair of 2.
  EXPECT_EQ(wide.size(), 3u + 6u + 2u);
  EXPECT_EQ(Utf16ToUtf8(wide), text);
}

TEST(Utf, MalformedInputBecomesReplacementCharacter) {
  EXPECT_EQ(Utf8ToUtf16("a\xff" "b"), u"a\uFFFDb");
  EXPECT_EQ(Utf8ToUtf16("\xc0\x80"), u"\uFFFD\uFFFD");  // overlong NUL
  EXPECT_EQ(Utf8ToUtf16("\xe4\xb8"), u"\uFFFD\uFFFD");  // cut sequence
  EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}

TEST(IconvCodePage, ConvertsGbkBothWays) {
  testing::IconvCodePage gbk;
  const std::string next_gbk = "\xcf\xc2\xd2\xbb\xd2\xb3";  // 下一页 in GBK
  EXPECT_EQ(gbk.AnsiToUtf8(next_gbk), "下一页");
  EXPECT_EQ(gbk.Utf8ToAnsi("下一页"), next_gbk);
  // The emoji has no GBK form, so it comes out as a single '?' while the ASCII around it is kept.
  EXPECT_EQ(gbk.Utf8ToAnsi("a😀b"), "a?b");
}

}  // namespace
}  // namespace tovanel
