/*
 * Checks how a file's encoding is told from its leading bytes, how that mark is stripped from the
 * text or supplied again, and how a set of texts is encoded together with a code page. It also
 * checks how file text is read back to UTF-8 and which charset line a written web page gets.
 * EncodeFileTexts picks ANSI only when every text converts exactly; otherwise every text stays
 * UTF-8 unchanged. The code page test double is GBK unless another name is given.
 */
#include "base/file_encoding.h"

#include <gtest/gtest.h>

#include "testing/iconv_codepage.h"

namespace tovanel {
namespace {

// Only the complete three-byte mark at the very start counts. A cut-short mark, a mark after other
// bytes, or another leading byte pair leaves the file ANSI with its text untouched. Just one mark
// is stripped, so a doubled mark keeps the second in the text. An empty file is ANSI.
TEST(FileEncoding, OnlyALeadingByteOrderMarkMakesAFileUtf8) {
  struct Case {
    std::string bytes;
    FileEncoding encoding;
    std::string text;
  } cases[] = {
      {"", FileEncoding::kAnsi, ""},
      {"\xEF\xBB\xBF", FileEncoding::kUtf8, ""},
      {"\xEF\xBB\xBF[config]", FileEncoding::kUtf8, "[config]"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", FileEncoding::kUtf8, "\xEF\xBB\xBFx"},
      {"\xEF\xBB[config]", FileEncoding::kAnsi, "\xEF\xBB[config]"},
      {"a\xEF\xBB\xBF", FileEncoding::kAnsi, "a\xEF\xBB\xBF"},
      {"\xFF\xFE[", FileEncoding::kAnsi, "\xFF\xFE["},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodingOfFile(c.bytes), c.encoding) << c.bytes;
    EXPECT_EQ(TextOfFile(c.bytes), c.text) << c.bytes;
  }
  // The preamble mirrors detection: UTF-8 gets the mark back, ANSI gets nothing.
  EXPECT_EQ(FilePreamble(FileEncoding::kUtf8), "\xEF\xBB\xBF");
  EXPECT_EQ(FilePreamble(FileEncoding::kAnsi), "");
}

TEST(FileEncoding, TextsAreEncodedTogether) {
  testing::IconvCodePage gbk;
  // An empty text converts to an empty text, so it never forces UTF-8, and ASCII passes through as
  // is.
  EncodedTexts all_fit = EncodeFileTexts(std::vector<std::string>{"下一页", "", "Next"}, gbk);
  EXPECT_EQ(all_fit.encoding, FileEncoding::kAnsi);
  EXPECT_EQ(all_fit.texts, (std::vector<std::string>{"\xcf\xc2\xd2\xbb\xd2\xb3", "", "Next"}));

  // One text GBK cannot hold, in any place, sends all of them to UTF-8 unchanged.
  for (size_t at = 0; at < 3; ++at) {
    // Putting the unconvertible text in each slot in turn shows the choice covers the whole set.
    // The result equals the input, so no text comes out half converted.
    std::vector<std::string> texts = {"下一页", "Next", "上一页"};
    texts[at] = "다음";
    EncodedTexts encoded = EncodeFileTexts(texts, gbk);
    EXPECT_EQ(encoded.encoding, FileEncoding::kUtf8) << at;
    EXPECT_EQ(encoded.texts, texts) << at;
  }

  // With no texts nothing can fail to convert, so the empty set defaults to ANSI.
  EncodedTexts none = EncodeFileTexts(std::vector<std::string>{}, gbk);
  EXPECT_EQ(none.encoding, FileEncoding::kAnsi);
  EXPECT_TRUE(none.texts.empty());
}

TEST(FileEncoding, TextThatIsNotUtf8HasNoAnsiForm) {
  testing::IconvCodePage cp1252("CP1252");
  // Utf8ToAnsiExact gives nullopt for input that is not valid UTF-8, and EncodeFileTexts treats
  // that like an unconvertible text.
  EXPECT_EQ(cp1252.Utf8ToAnsiExact("caf\xc3\xa9"), "caf\xe9");
  EXPECT_EQ(cp1252.Utf8ToAnsiExact("caf\xe9"), std::nullopt);  // Latin-1 bytes, not UTF-8
  EXPECT_EQ(EncodeFileTexts(std::vector<std::string>{"caf\xe9"}, cp1252).encoding,
            FileEncoding::kUtf8);
}

TEST(FileEncoding, FileTextIsReadInItsOwnEncoding) {
  testing::IconvCodePage gbk;
  // ANSI bytes are decoded with the code page. UTF-8 bytes pass through, with an invalid byte
  // turned into the replacement character.
  EXPECT_EQ(FileTextToUtf8("\xcf\xc2\xd2\xbb\xd2\xb3", FileEncoding::kAnsi, gbk), "下一页");
  EXPECT_EQ(FileTextToUtf8("下一页", FileEncoding::kUtf8, gbk), "下一页");
  EXPECT_EQ(FileTextToUtf8("a\xff", FileEncoding::kUtf8, gbk), "a\uFFFD");
}

TEST(FileEncoding, AWebPageInUtf8DeclaresItsCharset) {
  // Only UTF-8 pages get a meta charset line; ANSI pages get an empty string.
  EXPECT_EQ(HtmlCharsetDeclaration(FileEncoding::kUtf8), "<meta charset=\"utf-8\">");
  EXPECT_EQ(HtmlCharsetDeclaration(FileEncoding::kAnsi), "");
}

}  // namespace
}  // namespace tovanel
