/*
 * Tests how IniDocument reads and edits INI text. Read looks up a key in a named section and
 * returns an optional string. Write changes the document's bytes in place, and Bytes gives those
 * bytes back. The read tests go through ExpectReads, which builds a fresh document from each
 * case's file text and always reads the "config" section. The write tests apply their writes in
 * order and compare Bytes with the expected file byte for byte, so everything not written must
 * survive unchanged. The round-trip tests parse Bytes into a new document and read the values
 * again.
 */
#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <optional>

namespace tovanel {
namespace {

using namespace std::string_literals;
// Stands for the result of a key that Read does not find, so case tables can put it where an
// expected string would go.
constexpr std::nullopt_t kAbsent = std::nullopt;

// One read expectation: the whole file text, the key looked up in the "config" section, and the
// expected value or kAbsent.
struct ReadCase {
  // A std::string rather than a const char*, so cases built with the s suffix keep their embedded
  // NUL bytes.
  std::string file;
  const char* key;
  std::optional<std::string> value;
};

// Each case gets its own IniDocument, so nothing carries over between cases; a failure prints the
// key and the full file text.
void ExpectReads(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases)
    EXPECT_EQ(IniDocument(c.file).Read("config", c.key), c.value)
        << "key " << c.key << " in:\n" << c.file;
}

// A key belongs only to the section header above it, so "cb2" written after "[other]" is not found
// in config even though config comes earlier in the file.
TEST(IniDocumentRead, FindsKeysOfTheSectionWithoutRegardToCase) {
  ExpectReads({
      {"[config]\r\ncb1=next\r\n", "cb1", "next"},
      {"[CONFIG]\r\nCB1=next\r\n", "cb1", "next"},
      {"[Config]\r\ncB1=next", "Cb1", "next"},  // last line without a line end
      {"[config]\ncb1=lf\n", "cb1", "lf"},
      {"[config]\rcb1=cr\r", "cb1", "cr"},
      {"[config]\n\rcb1=mixed\r\n\r", "cb1", "mixed"},
      {"[other]\r\ncb1=x\r\n", "cb1", kAbsent},
      {"cb1=x\r\n[config]\r\n", "cb1", kAbsent},  // before any section
      {"[config]\r\ncb1=x\r\n[other]\r\ncb2=y\r\n", "cb2", kAbsent},
      {"", "cb1", kAbsent},
  });
}

// The optional separates two cases: "" means the key is present with "=" and only blanks after it,
// while nullopt means no "=" or no such key.
TEST(IniDocumentRead, TellsAnEmptyValueFromAnAbsentKey) {
  ExpectReads({
      {"[config]\r\ncb1=\r\n", "cb1", ""},
      {"[config]\r\ncb1 =   \r\n", "cb1", ""},
      {"[config]\r\ncb1\r\n", "cb1", kAbsent},  // a name without "=" has no value
      {"[config]\r\ncb2=\r\n", "cb1", kAbsent},
  });
}

// The bytes \x0b, \x0c and a trailing \x1a are trimmed like blanks, but \x1c in front of a name
// makes it a different name. Blanks inside the brackets are trimmed, and text after "]" is
// ignored. Only the first "=" splits a line, so "cb1==x=" gives "=x=".
TEST(IniDocumentRead, IgnoresBlanksAroundNamesAndValuesButNotInside) {
  ExpectReads({
      {"[config]\r\n  cb1  =  a b  \r\n", "cb1", "a b"},
      {"\t[config]\t\r\n\tcb1\t=\tx\t\r\n", "cb1", "x"},
      {"[config]\r\ncb1=x \x1a\r\n", "cb1", "x"},
      {"[config]\r\nc b1=x\r\n", "cb1", kAbsent},
      {"[ config\t]\r\ncb1=x\r\n", "cb1", "x"},
      {"[con fig]\r\ncb1=x\r\n", "cb1", kAbsent},
      {"[config]\r\n\x1c" "cb1=x\r\n", "cb1", kAbsent},  // not every control is a blank
      {"[config]\r\ncb1 \x0b=\x0c x\r\n", "cb1", "x"},
      {"[config] trailing words\r\ncb1=x\r\n", "cb1", "x"},
      {"[config\r\ncb1=x\r\n", "cb1", kAbsent},     // no "]": not a section
      {"[config]\r\ncb1==x=\r\n", "cb1", "=x="},
  });
}

// The first line with the name claims it even without "=": "cb1" alone hides a later "cb1=second".
// In the same way, an empty first [config] hides the keys of a second one.
TEST(IniDocumentRead, TheFirstSectionAndTheFirstKeyOfANameWin) {
  ExpectReads({
      {"[config]\r\ncb1=first\r\ncb1=second\r\n", "cb1", "first"},
      {"[config]\r\ncb1\r\ncb1=second\r\n", "cb1", kAbsent},
      {"[config]\r\ncb1=a\r\n[config]\r\ncb1=b\r\n", "cb1", "a"},
      {"[config]\r\n[config]\r\ncb1=b\r\n", "cb1", kAbsent},  // only the first is searched
  });
}

// Only a ";" at the start of a line makes it a comment; a ";" later in a value is kept as text.
TEST(IniDocumentRead, CommentLinesNameNoKey) {
  ExpectReads({
      {"; settings\r\n[config]\r\n;cb1=old\r\ncb1=new\r\n", "cb1", "new"},
      {"[config]\r\n;cb1=old\r\n", "cb1", kAbsent},
      {"[config]\r\ncb1=x ;not a comment\r\n", "cb1", "x ;not a comment"},
  });
}

// A quote pair is dropped only when the value starts and ends with the same quote character and is
// at least two characters long. Blanks inside the pair stay, and "\"\"\"\"" loses just its outer
// pair.
TEST(IniDocumentRead, DropsOnePairOfEnclosingQuotes) {
  ExpectReads({
      {"[config]\r\ncb1=\"quoted\"\r\n", "cb1", "quoted"},
      {"[config]\r\ncb1='single'\r\n", "cb1", "single"},
      {"[config]\r\ncb1=\"  spaced \"\r\n", "cb1", "  spaced "},
      {"[config]\r\ncb1=\"\"\"\"\r\n", "cb1", "\"\""},
      {"[config]\r\ncb1=\"mixed'\r\n", "cb1", "\"mixed'"},
      {"[config]\r\ncb1=\"\r\n", "cb1", "\""},
      {"[config]\r\ncb1=\"\"\r\n", "cb1", ""},
      {"[config]\r\ncb1=a\"b\"\r\n", "cb1", "a\"b\""},
  });
}

// The name or value is cut at its first NUL. "ab  \0cd" keeps the blanks before the NUL, so
// trimming happens on the whole line before the cut. A NUL inside the section header or after a
// key name still leaves the name before it matchable.
TEST(IniDocumentRead, NamesAndValuesEndAtNul) {
  ExpectReads({
      {"[config]\r\ncb1=ab\0cd\r\n"s, "cb1", "ab"},
      {"[config]\r\ncb1=ab  \0cd\r\n"s, "cb1", "ab  "},
      {"[config]\r\ncb1\0junk=x\r\n"s, "cb1", "x"},
      {"[config\0]\r\ncb1=x\r\n"s, "cb1", "x"},
  });
}

// A CR followed by LF is one line end, and "\r\r" makes an empty line that does not end the
// section.
TEST(IniDocumentRead, ALoneCrEndsALineLikeAnyOtherLineEnd) {
  ExpectReads({
      {"[config]\r\ncb1=a\rcb2=b\r\n", "cb1", "a"},
      {"[config]\r\ncb1=a\rcb2=b\r\n", "cb2", "b"},
      {"[config]\ncb1=a\r\rcb2=b\n", "cb2", "b"},
  });
}

// The quoted case holds 2049 characters between its quotes and still gives exactly 2047 'x'. So
// the quotes are dropped before the value is cut to length.
TEST(IniDocumentRead, CutsValuesTo2047Bytes) {
  const std::string exact(2047, 'x');
  ExpectReads({
      {"[config]\r\npic=" + exact + "\r\n", "pic", exact},
      {"[config]\r\npic=" + exact + "yz\r\n", "pic", exact},
      {"[config]\r\npic=\"" + exact + "yz\"\r\n", "pic", exact},
  });
}

// The three leading bytes are the UTF-8 byte order mark. IsUtf8 reports it, and the section header
// right after it is still recognised.
TEST(IniDocumentRead, AUtf8ByteOrderMarkIsNotPartOfTheFirstLine) {
  IniDocument document("\xEF\xBB\xBF[config]\r\ncb1=\xE4\xB8\x8B\r\n");
  EXPECT_TRUE(document.IsUtf8());
  EXPECT_EQ(document.Read("config", "cb1"), "\xE4\xB8\x8B");
  EXPECT_FALSE(IniDocument("[config]\r\n").IsUtf8());
}

// One write scenario: the starting file, the key/value pairs written in order to section "config",
// and the exact bytes expected afterwards.
struct WriteCase {
  std::string before;
  std::vector<std::pair<const char*, std::string>> writes;
  std::string after;
};

TEST(IniDocumentWrite, ChangesOnlyTheLineOfTheKeyAndKeepsEverythingElse) {
  const WriteCase cases[] = {
      // Missing file: the section and the keys are created in the order written.
      {"", {{"cb1", "a"}, {"ie", "0"}}, "[config]\r\ncb1=a\r\nie=0\r\n"},
      // Existing key: replaced in place, keeping its spelling, spacing and line end.
      {"[config]\r\ncb1=old\r\nie=3\r\n", {{"cb1", "new"}}, "[config]\r\ncb1=new\r\nie=3\r\n"},
      {"[Config]\n  CB1 =  old  \nie=3", {{"cb1", "new"}}, "[Config]\n  CB1 =  new\nie=3"},
      {"[config]\r\ncb1\r\n", {{"cb1", "x"}}, "[config]\r\ncb1=x\r\n"},
      // New key: after the section's last key, before blank lines and the next section.
      {"; mine\r\n[config]\r\ncb1=a\r\n\r\n[other]\r\nk=v\r\n",
       {{"cb2", "b"}},
       "; mine\r\n[config]\r\ncb1=a\r\ncb2=b\r\n\r\n[other]\r\nk=v\r\n"},
      {"[config]\r\n\r\n[x]\r\n", {{"ie", "1"}}, "[config]\r\nie=1\r\n\r\n[x]\r\n"},
      // A last line without its line end gets one before anything follows it.
      {"[config]\r\ncb1=a", {{"cb2", "b"}}, "[config]\r\ncb1=a\r\ncb2=b\r\n"},
      {"[other]\nk=v", {{"ie", "2"}}, "[other]\nk=v\r\n[config]\r\nie=2\r\n"},
      // Comments, foreign keys and duplicates stay byte for byte; the first key is the one.
      {"[config]\r\n;cb1=comment\r\ncb1=1\r\ncb1=2\r\nfoo = bar \r\n",
       {{"cb1", "x"}},
       "[config]\r\n;cb1=comment\r\ncb1=x\r\ncb1=2\r\nfoo = bar \r\n"},
      // Only the first section of the name is written to.
      {"[config]\r\na=1\r\n[config]\r\ncb1=z\r\n",
       {{"cb1", "y"}},
       "[config]\r\na=1\r\ncb1=y\r\n[config]\r\ncb1=z\r\n"},
      // Lone CRs and LFs stay; new lines get CR LF.
      {"[config]\rcb1=a\r", {{"cb2", "b"}}, "[config]\rcb1=a\rcb2=b\r\n"},
      {"[config]\ncb1=a\n\r\n[x]", {{"cb1", "c"}, {"ie", "0"}},
       "[config]\ncb1=c\nie=0\r\n\r\n[x]"},
      // The byte order mark stays.
      {"\xEF\xBB\xBF[config]\r\n", {{"ie", "0"}}, "\xEF\xBB\xBF[config]\r\nie=0\r\n"},
  };
  // Each case starts from its own document, and its writes are applied in listing order, which
  // fixes the order of any new keys.
  for (const WriteCase& c : cases) {
    IniDocument document(c.before);
    for (const auto& [key, value] : c.writes) document.Write("config", key, value);
    EXPECT_EQ(document.Bytes(), c.after) << "before:\n" << c.before;
  }
}

// Without writes, Bytes returns the input unchanged, including a bare byte order mark, an
// unterminated last line, lone CRs and a NUL that Read would stop at.
TEST(IniDocumentWrite, AnUntouchedDocumentGivesBackItsBytes) {
  for (std::string file : {""s, "a"s, "\r\n\r\n"s, "[x]\rk=v\r"s, "\xEF\xBB\xBF"s, "x\n\r\n\r"s,
                           "[config]\r\ncb1=a\0b\r\n"s})
    EXPECT_EQ(IniDocument(file).Bytes(), file);
}

// Each value goes once over the existing cb1 and once into a new cb2, and a fresh document is then
// parsed from Bytes. Values with edge blanks, quotes, "=" or ";" must read back identical, so
// Write must emit them in a form Read turns back into the same text. The 2047-byte value is the
// longest Read returns.
TEST(IniDocumentWrite, EveryValueReadsBackAsWritten) {
  const std::string values[] = {"", "plain", "下一页", " lead", "trail\t", " both ", "\"q\"",
                                "'s'", "\"", "'", "\"x'", "a\"b\"", "\"\"", "x=y", ";c",
                                std::string(2047, 'v')};
  for (const std::string& value : values) {
    IniDocument document("[config]\r\ncb1=old\r\n");
    document.Write("config", "cb1", value);
    document.Write("config", "cb2", value);
    IniDocument reread(document.Bytes());
    EXPECT_EQ(reread.Read("config", "cb1"), value) << document.Bytes();
    EXPECT_EQ(reread.Read("config", "cb2"), value) << document.Bytes();
  }
}

// Only the part before the first CR, LF or NUL is kept, so the "hk1=Ctrl+Q" tail never becomes a
// key of its own.
TEST(IniDocumentWrite, AValueEndsAtItsFirstLineBreakSoItCannotAddLines) {
  for (std::string value : {"a\r\nhk1=Ctrl+Q"s, "a\nhk1=Ctrl+Q"s, "a\rhk1=Ctrl+Q"s,
                            "a\0hk1=Ctrl+Q"s}) {
    // A default-constructed document starts with no bytes, like the missing-file write case.
    IniDocument document;
    document.Write("config", "s1", value);
    IniDocument reread(document.Bytes());
    EXPECT_EQ(reread.Read("config", "s1"), "a");
    EXPECT_EQ(reread.Read("config", "hk1"), kAbsent);
  }
}

}  // namespace
}  // namespace tovanel
