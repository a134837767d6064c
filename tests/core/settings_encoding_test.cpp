// The settings file and the label lists on systems of different ANSI code pages: a text the
// code page holds is written in it, anything else makes its file UTF-8, and every text saved
// loads back as it was.
#include <gtest/gtest.h>

#include <optional>

#include "settings/settings_store.h"
#include "testing/fake_files.h"
#include "testing/iconv_codepage.h"

namespace tovanel {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

struct Folder {
  explicit Folder(const char* charset) : code_page(charset) {}
  const std::string folder = "C:\\Tovanel\\";
  const std::string ini = folder + "tovan.ini";
  const std::string cb1 = folder + "cb1.txt";
  const std::string cb2 = folder + "cb2.txt";
  testing::FakeFiles files;
  testing::IconvCodePage code_page;
  SettingsStore store{folder, files, code_page};
};

struct EncodingCase {
  const char* charset;
  std::string text;
  // The text's bytes in the code page, or nullopt when its files must turn to UTF-8.
  std::optional<std::string> ansi;
};

const EncodingCase kCases[] = {
    // Simplified Chinese (936): the default labels and a Japanese label fit; Korean, half-width
    // katakana, "¥", "»" and emoji do not.
    {"CP936", "下一页", "\xcf\xc2\xd2\xbb\xd2\xb3"},
    {"CP936", "次のページ", "\xb4\xce\xa4\xce\xa5\xda\xa9\x60\xa5\xb8"},
    {"CP936", "Café ü", "Caf\xa8\xa6 \xa8\xb9"},
    {"CP936", "C:\\漫画\\表紙.jpg", "C:\\\xc2\xfe\xbb\xad\\\xb1\xed\xbc\x88.jpg"},
    {"CP936", "€ 5 – ok", "\x80 5 \xa8\x43 ok"},
    {"CP936", "다음", std::nullopt},
    {"CP936", "ｶﾅ", std::nullopt},
    {"CP936", "¥ 100", std::nullopt},
    {"CP936", "Next »", std::nullopt},
    {"CP936", "Ünïcode 😀", std::nullopt},
    // Western European (1252): Latin-1 text and the extra symbols fit; Chinese and Latin
    // letters outside the code page (which the platform would turn into look-alikes) do not.
    {"CP1252", "Café ü", "Caf\xe9 \xfc"},
    {"CP1252", "Next »", "Next \xbb"},
    {"CP1252", "€ 5 – ok", "\x80 5 \x96 ok"},
    {"CP1252", "¥ 100", "\xa5 100"},
    {"CP1252", "下一页", std::nullopt},
    {"CP1252", "上一页", std::nullopt},
    {"CP1252", "Māori", std::nullopt},
    {"CP1252", "ＡＢ", std::nullopt},
    {"CP1252", "∞", std::nullopt},
    // Japanese (932): a trail byte may be "\" (表 is 95 5C) and still reads back; the simplified
    // 页, "¥" (stored as "\"), "〜" (stored as "～") and Latin accents do not fit.
    {"CP932", "次のページ", "\x8e\x9f\x82\xcc\x83\x79\x81\x5b\x83\x57"},
    {"CP932", "C:\\漫画\\表紙.jpg", "C:\\\x96\x9f\x89\xe6\\\x95\x5c\x8e\x86.jpg"},
    {"CP932", "ｶﾅ", "\xb6\xc5"},
    {"CP932", "下一页", std::nullopt},
    {"CP932", "¥ 100", std::nullopt},
    {"CP932", "〜", std::nullopt},
    {"CP932", "Café", std::nullopt},
};

// Section "config" as SaveSettingsFile writes it into an empty folder when the next-page label
// and the text filter "s3" hold `text` (in the file's encoding) and the previous-page label is
// "Prev".
std::string SavedConfig(const std::string& text) {
  return "[config]\r\ncb1=" + text +
         "\r\ncb2=Prev\r\nhk1=\r\nhk2=\r\nhk3=\r\nie=0\r\ns1=\r\ns2=\r\ns3=" + text +
         "\r\ns4=\r\nfixed=0\r\nkeephistory=0\r\nfind=0\r\n"
         "fgonly=0\r\nalllabels=0\r\nrelnext=0\r\n";
}

TEST(SettingsEncoding, EachTextIsWrittenInTheCodePageOrMakesItsFileUtf8AndReadsBack) {
  for (const EncodingCase& c : kCases) {
    SCOPED_TRACE(std::string(c.charset) + " " + c.text);
    Folder f(c.charset);
    StoredSettings s;
    s.next_label = c.text;
    s.prev_label = "Prev";
    s.text_must_contain = c.text;
    ASSERT_TRUE(f.store.SaveSettingsFile(s));
    ASSERT_TRUE(f.store.SaveLabelLists({c.text, "Next"}, {"Prev"}));

    const std::string ini = f.files.Bytes(f.ini);
    const std::string& stored = c.ansi ? *c.ansi : c.text;
    const std::string preamble = c.ansi ? "" : kBom + "\r\n";
    EXPECT_EQ(ini, preamble + SavedConfig(stored));
    EXPECT_EQ(f.files.Bytes(f.cb1), (c.ansi ? "" : kBom) + stored + "\r\nNext\r\n");
    EXPECT_EQ(f.files.Bytes(f.cb2), "Prev\r\n");  // a file of its own: the code page holds it
    EXPECT_EQ(ini.find('?'), std::string::npos);

    StoredSettings back = f.store.Load();
    EXPECT_EQ(back.next_label, c.text);
    EXPECT_EQ(back.text_must_contain, c.text);
    EXPECT_EQ(back.next_labels.items, (std::vector<std::string>{c.text, "Next"}));
    EXPECT_EQ(back.prev_labels.items, std::vector<std::string>{"Prev"});

    // The picture path, written on its own, follows the same rule and reads back too.
    Folder p(c.charset);
    ASSERT_TRUE(p.store.SavePicturePath(c.text));
    EXPECT_EQ(p.files.Bytes(p.ini), preamble + "[config]\r\npic=" + stored + "\r\n");
    EXPECT_EQ(p.store.Load().picture_path, c.text);
  }
}

TEST(SettingsEncoding, AFirstStartOnAWesternSystemKeepsTheChineseLabels) {
  Folder f("CP1252");
  StoredSettings s = f.store.Load();
  ASSERT_TRUE(f.store.SaveSettingsFile(s));
  ASSERT_TRUE(f.store.SaveLabelLists(s.next_labels.items, s.prev_labels.items));
  // The mark has a line of its own: Windows' profile functions, which do not know it, would
  // otherwise miss the section that shares its line.
  EXPECT_EQ(f.files.Bytes(f.ini), kBom +
                                      "\r\n[config]\r\ncb1=下一页\r\ncb2=上一页\r\nhk1=\r\nhk2=\r\n"
                                      "hk3=\r\nie=0\r\ns1=\r\ns2=\r\ns3=\r\ns4=\r\nfixed=0\r\n"
                                      "keephistory=0\r\nfind=0\r\n"
                                      "fgonly=0\r\nalllabels=0\r\nrelnext=0\r\n");
  EXPECT_EQ(f.files.Bytes(f.cb1), kBom + "下一页\r\n");
  EXPECT_EQ(f.files.Bytes(f.cb2), "");  // an empty list is an empty file, without a mark

  StoredSettings again = f.store.Load();
  EXPECT_EQ(again.next_label, "下一页");
  EXPECT_EQ(again.prev_label, "上一页");
  EXPECT_EQ(again.next_labels.items, std::vector<std::string>{"下一页"});
  EXPECT_TRUE(again.next_labels.from_file);
  EXPECT_TRUE(again.prev_labels.items.empty());
}

TEST(SettingsEncoding, OneTextThatDoesNotFitTurnsTheWholeSettingsFileIntoUtf8) {
  Folder f("CP936");
  const std::string gbk_comment = "; \xd7\xa2\xca\xcd\r\n";           // "; 注释"
  const std::string gbk_title = "title=\xb4\xb0\xbf\xda\r\n";         // "title=窗口"
  const std::string gbk_pic = "pic=C:\\\xcd\xbc\xc6\xac\\a.jpg\r\n";  // "pic=C:\图片\a.jpg"
  f.files.Put(f.ini, gbk_comment + "[window]\r\n" + gbk_title + "[config]\r\n" + gbk_pic +
                         "extra=\xa1\xa1kept\r\n");
  StoredSettings s = f.store.Load();
  EXPECT_EQ(s.picture_path, "C:\\图片\\a.jpg");
  s.text_must_contain = "다음";  // Korean: not in GBK
  ASSERT_TRUE(f.store.SaveSettingsFile(s));

  // Every line the program does not own is re-encoded from GBK, every value written in UTF-8.
  EXPECT_EQ(f.files.Bytes(f.ini),
            kBom +
                "; 注释\r\n[window]\r\ntitle=窗口\r\n[config]\r\npic=C:\\图片\\a.jpg\r\n"
                "extra=\u3000kept\r\ncb1=下一页\r\ncb2=上一页\r\nhk1=\r\nhk2=\r\nhk3=\r\nie=0\r\n"
                "s1=\r\ns2=\r\ns3=다음\r\ns4=\r\nfixed=0\r\nkeephistory=0\r\nfind=0\r\n"
                "fgonly=0\r\nalllabels=0\r\nrelnext=0\r\n");
  StoredSettings back = f.store.Load();
  EXPECT_EQ(back.text_must_contain, "다음");
  EXPECT_EQ(back.picture_path, "C:\\图片\\a.jpg");
  EXPECT_EQ(back.next_label, "下一页");

  // Once UTF-8, the file stays UTF-8 even when every value would fit GBK again: its other lines
  // stay byte for byte.
  back.text_must_contain = "论坛";
  ASSERT_TRUE(f.store.SaveSettingsFile(back));
  const std::string ini = f.files.Bytes(f.ini);
  EXPECT_TRUE(ini.starts_with(kBom + "; 注释\r\n[window]\r\ntitle=窗口\r\n")) << ini;
  EXPECT_NE(ini.find("\r\ns3=论坛\r\n"), std::string::npos) << ini;
  EXPECT_EQ(f.store.Load().text_must_contain, "论坛");
}

TEST(SettingsEncoding, TheByteOrderMarkNeverSharesALineWithASectionHeader) {
  Folder f("CP1252");
  f.files.Put(f.ini, "[config]\r\ncb1=Next\r\n");
  ASSERT_TRUE(f.store.SavePicturePath("C:\\图\\p.jpg"));
  const std::string converted = kBom + "\r\n[config]\r\ncb1=Next\r\npic=C:\\图\\p.jpg\r\n";
  EXPECT_EQ(f.files.Bytes(f.ini), converted);
  // Written again, the file is UTF-8 already and keeps its lines as they are.
  ASSERT_TRUE(f.store.SavePicturePath("C:\\图\\p.jpg"));
  EXPECT_EQ(f.files.Bytes(f.ini), converted);
  EXPECT_EQ(f.store.Load().next_label, "Next");
}

TEST(SettingsEncoding, AFileThatStaysAnsiKeepsEveryOtherLineByteForByte) {
  Folder f("CP1252");
  // A stray byte that 1252 does not define (0x81) in a line the program does not own.
  const std::string before = "[config]\r\n; caf\xe9 \x81\r\ncb1=old\r\nlast=\xe9t\xe9";
  f.files.Put(f.ini, before);
  ASSERT_TRUE(f.store.SavePicturePath("C:\\Caf\u00e9\\p.jpg"));
  EXPECT_EQ(
      f.files.Bytes(f.ini),
      "[config]\r\n; caf\xe9 \x81\r\ncb1=old\r\nlast=\xe9t\xe9\r\npic=C:\\Caf\xe9\\p.jpg\r\n");
}

TEST(SettingsEncoding, ListFilesTheUserSavedAsUtf8AreReadWithoutTheirMark) {
  Folder f("CP936");
  f.files.Put(f.cb1, kBom + "下一页\r\n다음\r\n");
  f.files.Put(f.cb2, kBom + "上一页\r\n");
  f.files.Put(f.ini, kBom + "[config]\r\ncb1=다음\r\n");
  StoredSettings s = f.store.Load();
  EXPECT_EQ(s.next_labels.items, (std::vector<std::string>{"下一页", "다음"}));
  EXPECT_EQ(s.prev_labels.items, std::vector<std::string>{"上一页"});
  EXPECT_EQ(s.next_label, "다음");

  // Written anew: a list that GBK holds goes back to GBK, the other stays UTF-8.
  ASSERT_TRUE(f.store.SaveLabelLists(s.next_labels.items, s.prev_labels.items));
  EXPECT_EQ(f.files.Bytes(f.cb1), kBom + "下一页\r\n다음\r\n");
  EXPECT_EQ(f.files.Bytes(f.cb2), "\xc9\xcf\xd2\xbb\xd2\xb3\r\n");
  EXPECT_EQ(f.store.Load().prev_labels.items, std::vector<std::string>{"上一页"});
}

TEST(SettingsEncoding, BytesThatAreNotUtf8InAUtf8FileReadAsReplacementCharacters) {
  Folder f("CP936");
  f.files.Put(f.cb1, kBom +
                         "a\xff"
                         "b\r\n\xe4\xb8\r\n");
  f.files.Put(f.ini, kBom + "[config]\r\ncb1=x\xc0\xafy\r\n");
  StoredSettings s = f.store.Load();
  EXPECT_EQ(s.next_labels.items, (std::vector<std::string>{"a\uFFFDb", "\uFFFD\uFFFD"}));
  EXPECT_EQ(s.next_label, "x\uFFFD\uFFFDy");
}

}  // namespace
}  // namespace tovanel
