/*
 * Tests SettingsStore, which loads StoredSettings from an INI file and two label-list files in one
 * folder and saves them back, using in-memory FakeFiles and a GBK code page. Texts in memory are
 * UTF-8. On disk they are in the ANSI code page, unless the INI starts with a UTF-8 byte order
 * mark. Load falls back to defaults for missing or unreadable files. SaveSettingsFile writes the
 * program's [config] keys, SavePicturePath writes only pic, and SaveLabelLists writes cb1.txt,
 * then cb2.txt.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include "settings/shortcut_text.h"
#include "testing/fake_files.h"
#include "testing/fake_key_names.h"
#include "testing/iconv_codepage.h"

namespace tovanel {
namespace {

// GBK bytes of the texts the tests use.
const std::string kNextGbk = "\xcf\xc2\xd2\xbb\xd2\xb3";  // 下一页
const std::string kPrevGbk = "\xc9\xcf\xd2\xbb\xd2\xb3";  // 上一页
const std::string kChapterGbk = "\xd5\xc2";                // 章

// The paths are built by appending file names to folder_, matching the files the store is expected
// to read and write.
class SettingsStoreTest : public ::testing::Test {
 protected:
  const std::string folder_ = "C:\\Tools\\Tovanel\\";
  const std::string ini_ = folder_ + "tovan.ini";
  const std::string cb1_ = folder_ + "cb1.txt";
  const std::string cb2_ = folder_ + "cb2.txt";
  testing::FakeFiles files_;
  testing::IconvCodePage gbk_;
  // Used only by the tests' own ParseShortcut and FormatShortcut calls; the store itself is never
  // given a layout.
  testing::FakeKeyNames layout_;
  // Declared after files_ and gbk_ because members are initialised in declaration order, so both
  // exist when the store is built from them.
  SettingsStore store_{folder_, files_, gbk_};

  // Replaces the whole settings file with a [config] header followed by the given lines, then
  // loads. The caller supplies the line ends.
  StoredSettings LoadWithIni(std::string config_lines) {
    files_.Put(ini_, "[config]\r\n" + config_lines);
    return store_.Load();
  }
};

// With no files, the next label defaults and its list holds one built-in item, while the previous
// list is empty. Neither list counts as read from a file.
TEST_F(SettingsStoreTest, FirstStartInAnEmptyFolderUsesDefaultsAndWritesEveryKey) {
  StoredSettings s = store_.Load();
  EXPECT_EQ(s.next_label, "下一页");
  EXPECT_EQ(s.prev_label, "上一页");
  EXPECT_EQ(s.next_labels.items, std::vector<std::string>{"下一页"});
  EXPECT_FALSE(s.next_labels.from_file);
  EXPECT_TRUE(s.prev_labels.items.empty());
  EXPECT_FALSE(s.prev_labels.from_file);
  EXPECT_EQ(s.next_hotkey + s.prev_hotkey + s.pause_hotkey, "");
  EXPECT_EQ(s.browser_index, 0);
  EXPECT_EQ(s.address_must_contain + s.address_must_not_contain + s.text_must_contain +
                s.text_must_not_contain + s.picture_path,
            "");
  EXPECT_FALSE(s.keep_expanded || s.keep_history || s.find_similar);
  EXPECT_FALSE(s.hotkeys_only_with_browser_in_front || s.try_every_label ||
               s.follow_page_relation);

  ASSERT_TRUE(store_.SaveSettingsFile(s));
  ASSERT_TRUE(store_.SaveLabelLists(s.next_labels.items, s.prev_labels.items));
  // Every key is written in a fixed order, even when empty; pic is absent, so SaveSettingsFile
  // does not write it.
  EXPECT_EQ(files_.Bytes(ini_), "[config]\r\ncb1=" + kNextGbk + "\r\ncb2=" + kPrevGbk +
                                    "\r\nhk1=\r\nhk2=\r\nhk3=\r\nie=0\r\ns1=\r\ns2=\r\ns3=\r\n"
                                    "s4=\r\nfixed=0\r\nkeephistory=0\r\nfind=0\r\nfgonly=0\r\n"
                                    "alllabels=0\r\nrelnext=0\r\n");
  EXPECT_EQ(files_.Bytes(cb1_), kNextGbk + "\r\n");
  // An empty previous list still creates cb2.txt, with no bytes in it.
  EXPECT_TRUE(files_.Exists(cb2_));
  EXPECT_EQ(files_.Bytes(cb2_), "");
}

// ie is parsed as an integer, so "0x3" gives 3. Any nonzero integer is on, so fixed=2 and find=$1
// both are. Hotkey texts come back exactly as stored, and the GBK texts come back as UTF-8.
TEST_F(SettingsStoreTest, ReadsEveryKeyFromItsValueForm) {
  StoredSettings s = LoadWithIni(
      "cb1=" + kChapterGbk + "\r\ncb2=Prev\r\nhk1=^S\r\nhk2=Alt+F2\r\nhk3=ctrl+q\r\nie=0x3\r\n"
      "s1=bbs\r\ns2=" + kChapterGbk + "\r\ns3=a b\r\ns4=x\r\nfixed=2\r\nkeephistory=1\r\n"
      "find=$1\r\npic=C:\\pics\\" + kChapterGbk + ".jpg\r\n");
  EXPECT_EQ(s.next_label, "章");
  EXPECT_EQ(s.prev_label, "Prev");
  EXPECT_EQ(s.next_hotkey, "^S");
  EXPECT_EQ(s.prev_hotkey, "Alt+F2");
  EXPECT_EQ(s.pause_hotkey, "ctrl+q");
  EXPECT_EQ(s.browser_index, 3);  // the fourth browser
  EXPECT_EQ(s.address_must_contain, "bbs");
  EXPECT_EQ(s.address_must_not_contain, "章");
  EXPECT_EQ(s.text_must_contain, "a b");
  EXPECT_EQ(s.text_must_not_contain, "x");
  EXPECT_TRUE(s.keep_expanded);
  EXPECT_TRUE(s.keep_history);
  EXPECT_TRUE(s.find_similar);
  EXPECT_EQ(s.picture_path, "C:\\pics\\章.jpg");
}

// A present but empty cb1 gives "" rather than the default label. ie=first and " 1x" do not parse,
// so they fall back to 0 and off.
TEST_F(SettingsStoreTest, NonIntegerValuesGiveTheDefaultsAndEmptyTextsStayEmpty) {
  StoredSettings s = LoadWithIni(
      "cb1=\r\ncb2=\r\nie=first\r\nfixed=true\r\nkeephistory= 1x\r\nfind=\r\n");
  EXPECT_EQ(s.next_label, "");  // present but empty: not the default label
  EXPECT_EQ(s.prev_label, "");
  EXPECT_EQ(s.browser_index, 0);
  EXPECT_FALSE(s.keep_expanded);
  EXPECT_FALSE(s.keep_history);
  EXPECT_FALSE(s.find_similar);
}

// -1 passes through load and save unchanged as "ie=-1".
TEST_F(SettingsStoreTest, NoSelectedBrowserIsKeptAsMinusOne) {
  StoredSettings s = LoadWithIni("ie=-1\r\n");
  EXPECT_EQ(s.browser_index, -1);
  ASSERT_TRUE(store_.SaveSettingsFile(s));
  EXPECT_NE(files_.Bytes(ini_).find("\r\nie=-1\r\n"), std::string::npos);
}

// Load keeps the stored hotkey text as it is. The notation comes only from formatting the parsed
// shortcut before saving, so "ctrl+q" comes back as "Ctrl+Q" and unparsable text saves as "".
TEST_F(SettingsStoreTest, StoredShortcutsComeBackInTheNotation) {
  struct Case { const char* stored; Shortcut shortcut; const char* saved; } cases[] = {
      {"ctrl+q", 0x4000 | 'Q', "Ctrl+Q"},
      {"^S", 0x4000 | 'S', "Ctrl+S"},
      {"Shift+Ctrl+F5", 0x6000 | 0x74, "Shift+Ctrl+F5"},
      {"Ctrl+Nonsense", 0, ""},  // not recognised: no shortcut, saved back empty
  };
  for (const Case& c : cases) {
    StoredSettings s = LoadWithIni(std::string("hk3=") + c.stored + "\r\n");
    Shortcut pause = ParseShortcut(s.pause_hotkey, layout_);
    EXPECT_EQ(pause, c.shortcut) << c.stored;
    s.pause_hotkey = FormatShortcut(pause, layout_);
    ASSERT_TRUE(store_.SaveSettingsFile(s));
    EXPECT_EQ(store_.Load().pause_hotkey, c.saved);
  }
}

// 0x65 formats as "5", is saved as hk1=5, and parses back as the main-row '5'.
TEST_F(SettingsStoreTest, AKeypadFiveIsSavedAsTheDigitAndReadsBackAsTheMainRowFive) {
  StoredSettings s = store_.Load();
  s.next_hotkey = FormatShortcut(0x65, layout_);  // keypad 5
  ASSERT_TRUE(store_.SaveSettingsFile(s));
  EXPECT_NE(files_.Bytes(ini_).find("\r\nhk1=5\r\n"), std::string::npos);
  EXPECT_EQ(ParseShortcut(store_.Load().next_hotkey, layout_), '5');
}

// fixed holds keep_expanded and keephistory holds keep_history. Setting next_label to a text
// outside its list leaves cb1.txt as the list was given. No byte order mark is added to a file
// that had none.
TEST_F(SettingsStoreTest, SavesCheckBoxesAsOneOrZeroAndTextsInTheAnsiCodePage) {
  StoredSettings s = store_.Load();
  s.keep_history = true;
  s.find_similar = false;
  s.keep_expanded = true;
  s.next_label = "第2章";  // not in its list: saved as the label, the list stays as given
  s.text_must_contain = "Café ü";  // GBK holds these letters of its pinyin
  ASSERT_TRUE(store_.SaveSettingsFile(s));
  ASSERT_TRUE(store_.SaveLabelLists(s.next_labels.items, s.prev_labels.items));
  const std::string ini = files_.Bytes(ini_);
  EXPECT_NE(ini.find("\r\nfixed=1\r\nkeephistory=1\r\nfind=0\r\n"), std::string::npos);
  EXPECT_NE(ini.find("cb1=" + gbk_.Utf8ToAnsi("第2章") + "\r\n"), std::string::npos);
  EXPECT_EQ(files_.Bytes(cb1_), kNextGbk + "\r\n");
  StoredSettings back = store_.Load();
  EXPECT_EQ(back.next_label, "第2章");
  EXPECT_EQ(ini.find("\xEF\xBB\xBF"), std::string::npos);
  EXPECT_NE(ini.find("s3=Caf\xa8\xa6 \xa8\xb9\r\n"), std::string::npos);
  EXPECT_EQ(back.text_must_contain, "Café ü");
  EXPECT_EQ(back.next_labels.items, std::vector<std::string>{"下一页"});
}

// The existing key keeps its spelling and blanks ("CB1 = new"). Comments, foreign keys and other
// sections stay byte for byte. Missing keys go after the section's last key (pic), before the
// blank line and [tail], and the unterminated "z=1" stays as it is.
TEST_F(SettingsStoreTest, SavingKeepsWhatTheProgramDoesNotOwn) {
  const std::string before =
      "; written by hand\r\n[window]\r\nleft=10\r\n\r\n[config]\r\n; labels\r\nCB1 = old\r\n"
      "extra=keep\r\npic=C:\\p.jpg\r\n\r\n[tail]\r\nz=1";
  files_.Put(ini_, before);
  StoredSettings s = store_.Load();
  s.next_label = "new";
  ASSERT_TRUE(store_.SaveSettingsFile(s));
  EXPECT_EQ(files_.Bytes(ini_),
            "; written by hand\r\n[window]\r\nleft=10\r\n\r\n[config]\r\n; labels\r\nCB1 = new\r\n"
            "extra=keep\r\npic=C:\\p.jpg\r\ncb2=" + kPrevGbk +
                "\r\nhk1=\r\nhk2=\r\nhk3=\r\nie=0\r\ns1=\r\ns2=\r\ns3=\r\ns4=\r\nfixed=0\r\n"
                "keephistory=0\r\nfind=0\r\nfgonly=0\r\nalllabels=0\r\nrelnext=0\r\n\r\n"
                "[tail]\r\nz=1");
}

// Only pic changes, converted to the code page. An empty path writes "pic=" rather than removing
// the key.
TEST_F(SettingsStoreTest, ThePictureKeyIsWrittenAloneAndReadBack) {
  files_.Put(ini_, "[config]\r\ncb1=a\r\n");
  ASSERT_TRUE(store_.SavePicturePath("D:\\图\\p.jpg"));
  EXPECT_EQ(files_.Bytes(ini_), "[config]\r\ncb1=a\r\npic=D:\\" + gbk_.Utf8ToAnsi("图") +
                                    "\\p.jpg\r\n");
  EXPECT_EQ(store_.Load().picture_path, "D:\\图\\p.jpg");
  ASSERT_TRUE(store_.SavePicturePath(""));
  EXPECT_EQ(files_.Bytes(ini_), "[config]\r\ncb1=a\r\npic=\r\n");
  EXPECT_EQ(store_.Load().picture_path, "");
}

// The failed write returns false and leaves the old bytes. The list files are written separately,
// so they are unaffected.
TEST_F(SettingsStoreTest, AFailedSettingsWriteChangesNothing) {
  files_.Put(ini_, "[config]\r\ncb1=old\r\n");
  files_.FailWritesTo(ini_);
  StoredSettings s = store_.Load();
  s.next_label = "new";
  EXPECT_FALSE(store_.SaveSettingsFile(s));
  EXPECT_EQ(files_.Bytes(ini_), "[config]\r\ncb1=old\r\n");
  // The list files are still written afterwards.
  EXPECT_TRUE(store_.SaveLabelLists({"a"}, {"b"}));
  EXPECT_EQ(files_.Bytes(cb2_), "b\r\n");
}

// The unreadable file loads as defaults, but both savers return false without any write attempt.
// So its [other] section is not overwritten by a file built from nothing.
TEST_F(SettingsStoreTest, ASettingsFileThatCannotBeReadIsNotReplaced) {
  files_.Put(ini_, "[other]\r\nkeep=1\r\n[config]\r\ncb1=old\r\n");
  files_.MakeUnreadable(ini_);
  StoredSettings s = store_.Load();
  EXPECT_EQ(s.next_label, "下一页");  // unreadable reads as missing
  EXPECT_FALSE(store_.SaveSettingsFile(s));
  EXPECT_FALSE(store_.SavePicturePath("C:\\x.jpg"));
  EXPECT_TRUE(files_.write_attempts().empty());
}

// cb1.txt is written first; when that write fails, SaveLabelLists returns false without trying
// cb2.txt.
TEST_F(SettingsStoreTest, AFailedNextListWriteSkipsThePreviousList) {
  files_.FailWritesTo(cb1_);
  EXPECT_FALSE(store_.SaveLabelLists({"a"}, {"b"}));
  EXPECT_EQ(files_.write_attempts(), std::vector<std::string>{cb1_});
  EXPECT_FALSE(files_.Exists(cb2_));
}

// The page-turn options: absent keys (a file from before them) read as off; each key reads and
// saves on its own, after the older keys.
TEST_F(SettingsStoreTest, PageTurnOptionsReadAbsentAsOffAndRoundTripEachOnItsOwn) {
  // A file holding only older keys reads all three newer options as off.
  StoredSettings old = LoadWithIni("fixed=1\r\nfind=1\r\n");
  EXPECT_FALSE(old.hotkeys_only_with_browser_in_front);
  EXPECT_FALSE(old.try_every_label);
  EXPECT_FALSE(old.follow_page_relation);

  using Field = bool StoredSettings::*;
  // A pointer to member lets one loop check each option's key against its own field.
  struct Case {
    const char* key;
    Field field;
  } cases[] = {{"fgonly", &StoredSettings::hotkeys_only_with_browser_in_front},
               {"alllabels", &StoredSettings::try_every_label},
               {"relnext", &StoredSettings::follow_page_relation}};
  for (const Case& c : cases) {
    StoredSettings s = LoadWithIni(std::string(c.key) + "=1\r\n");
    // &other == &c holds only for the case under test, so exactly one option is expected to be on.
    for (const Case& other : cases) EXPECT_EQ(s.*other.field, &other == &c) << c.key << other.key;
    ASSERT_TRUE(store_.SaveSettingsFile(s));
    StoredSettings back = store_.Load();
    for (const Case& other : cases)
      EXPECT_EQ(back.*other.field, &other == &c) << c.key << other.key;
    // Turning the option off and saving must overwrite the stored 1 with 0, not leave the old
    // value.
    s.*c.field = false;
    ASSERT_TRUE(store_.SaveSettingsFile(s));
    EXPECT_FALSE(store_.Load().*c.field) << c.key;
  }

  StoredSettings s = store_.Load();
  s.hotkeys_only_with_browser_in_front = true;
  s.follow_page_relation = true;
  // An empty file makes the whole [config] section be written fresh, so its tail shows the three
  // options follow find in fixed order.
  files_.Put(ini_, "");
  ASSERT_TRUE(store_.SaveSettingsFile(s));
  EXPECT_TRUE(files_.Bytes(ini_).ends_with(
      "\r\nfixed=0\r\nkeephistory=0\r\nfind=0\r\nfgonly=1\r\nalllabels=0\r\nrelnext=1\r\n"))
      << files_.Bytes(ini_);
}

// List files split at any line end and keep file order, so "b\nA\nc\n\n" gives four items, the
// last one empty.
TEST_F(SettingsStoreTest, ListsAreReadFromTheirFilesOrKeepTheBuiltInItems) {
  files_.Put(cb1_, "b\nA\nc\n\n");
  files_.Put(cb2_, kPrevGbk + "\r\n" + kChapterGbk);
  StoredSettings s = store_.Load();
  EXPECT_EQ(s.next_labels.items, (std::vector<std::string>{"b", "A", "c", ""}));
  EXPECT_TRUE(s.next_labels.from_file);
  EXPECT_EQ(s.prev_labels.items, (std::vector<std::string>{"上一页", "章"}));
  EXPECT_TRUE(s.prev_labels.from_file);

  // An unreadable cb1.txt falls back to the built-in item. An empty cb2.txt counts as read and
  // gives no items.
  files_.MakeUnreadable(cb1_);
  files_.Put(cb2_, "");
  s = store_.Load();
  EXPECT_EQ(s.next_labels.items, std::vector<std::string>{"下一页"});
  EXPECT_FALSE(s.next_labels.from_file);
  EXPECT_TRUE(s.prev_labels.items.empty());
  EXPECT_TRUE(s.prev_labels.from_file);  // an empty file is a file that was read
}

// Each item is written in the code page followed by CR LF. An empty previous list still writes an
// empty cb2.txt, after cb1.txt.
TEST_F(SettingsStoreTest, ListsAreWrittenInTheAnsiCodePageWithCrLf) {
  ASSERT_TRUE(store_.SaveLabelLists({"下一页", "", "Next"}, {}));
  EXPECT_EQ(files_.Bytes(cb1_), kNextGbk + "\r\n\r\nNext\r\n");
  EXPECT_EQ(files_.Bytes(cb2_), "");
  EXPECT_EQ(files_.write_attempts(), (std::vector<std::string>{cb1_, cb2_}));
}

// With the mark, the stored bytes are UTF-8 and pass through unconverted. The mark and the
// existing cb1 line stay, and cb2 is added right after it.
TEST_F(SettingsStoreTest, AFileWithAUtf8ByteOrderMarkIsReadAndWrittenAsUtf8) {
  files_.Put(ini_, "\xEF\xBB\xBF[config]\r\ncb1=章\r\n");
  StoredSettings s = store_.Load();
  EXPECT_EQ(s.next_label, "章");
  s.prev_label = "上一章";
  ASSERT_TRUE(store_.SaveSettingsFile(s));
  const std::string ini = files_.Bytes(ini_);
  EXPECT_TRUE(ini.starts_with("\xEF\xBB\xBF[config]\r\ncb1=章\r\ncb2=上一章\r\n")) << ini;
}

}  // namespace
}  // namespace tovanel
