// The settings store on a Western system: the real files and the real conversions of code
// page 1252, which holds none of the Chinese default labels. The Wine tier runs these tests in
// a process of their own under LC_ALL=en_US.UTF-8; under any other code page they are skipped.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "base/codepage_win.h"
#include "settings/file_port_win.h"
#include "settings/settings_store.h"
#include "testing/temp_folder_win.h"

namespace tovanel {
namespace {

// The UTF-8 byte order mark. The cases below expect it in front of a file exactly when some text
// does not fit code page 1252.
const std::string kBom = "\xEF\xBB\xBF";

class SettingsRoundTripCp1252 : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT in SetUp stops the test before its body runs when the code page differs.
    ASSERT_EQ(GetACP(), 1252u) << "needs code page 1252: run under Wine with LC_ALL=en_US.UTF-8";
  }
  std::string PlatformRead(const char* key) const {
    char buffer[256];
    DWORD n = GetPrivateProfileStringA("config", key, "<absent>", buffer, sizeof buffer,
                                       folder_.PathOf("tovan.ini").c_str());
    // n counts the copied characters without the null; "<absent>" comes back when the key is
    // missing.
    return std::string(buffer, n);
  }

  testing::TempFolder folder_;
  WinFilePort files_;
  WinCodePage ansi_;
  // Declared after folder_, files_ and ansi_ because members are built in declaration order and
  // the store needs all three.
  SettingsStore store_{folder_.Path(), files_, ansi_};
};

TEST_F(SettingsRoundTripCp1252, AFirstStartKeepsTheChineseLabels) {
  // Loading from an empty folder gives the defaults, including the Chinese labels that code page
  // 1252 cannot hold.
  StoredSettings first = store_.Load();
  first.next_hotkey = "F8";
  ASSERT_TRUE(store_.SaveSettingsFile(first));
  ASSERT_TRUE(store_.SaveLabelLists(first.next_labels.items, first.prev_labels.items));

  // The default labels force UTF-8 with a BOM, and every key of config is written in this order,
  // the empty ones too.
  EXPECT_EQ(folder_.ReadFile("tovan.ini"),
            kBom +
                "\r\n[config]\r\ncb1=下一页\r\ncb2=上一页\r\nhk1=F8\r\nhk2=\r\nhk3=\r\nie=0\r\n"
                "s1=\r\ns2=\r\ns3=\r\ns4=\r\nfixed=0\r\nkeephistory=0\r\nfind=0\r\n"
                "fgonly=0\r\nalllabels=0\r\nrelnext=0\r\n");
  EXPECT_EQ(folder_.ReadFile("cb1.txt"), kBom + "下一页\r\n");
  EXPECT_TRUE(folder_.Exists("cb2.txt"));
  // The empty prev list still gets a file, with zero bytes and no BOM.
  EXPECT_EQ(folder_.ReadFile("cb2.txt"), "");

  StoredSettings next = store_.Load();
  EXPECT_EQ(next.next_label, "下一页");
  EXPECT_EQ(next.prev_label, "上一页");
  EXPECT_EQ(next.next_hotkey, "F8");
  EXPECT_EQ(next.next_labels.items, std::vector<std::string>{"下一页"});
  EXPECT_TRUE(next.prev_labels.items.empty());
  // The platform's own profile functions still find the section behind the byte order mark.
  EXPECT_EQ(PlatformRead("hk1"), "F8");
  EXPECT_EQ(PlatformRead("ie"), "0");
}

TEST_F(SettingsRoundTripCp1252, EveryTextComesBackAsItWasSaved) {
  struct Case {
    const char* text;
    // Whether code page 1252 holds every character of text. When it does, the files are written in
    // ANSI without a BOM.
    bool fits;
  } cases[] = {
      {"Café ü", true},
      {"Next »", true},
      {"€ 5 – ok", true},
      {"C:\\Zoë\\a.jpg", true},
      {"Māori", false},
      {"ＡＢ", false},
      {"∞", false},
      {"下一页", false},
      {"다음", false},
      {"😀", false},
      {"C:\\图\\a.jpg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh folder for each case, so no file from an earlier case is read back.
    testing::TempFolder folder;
    SettingsStore store(folder.Path(), files_, ansi_);
    StoredSettings s;
    s.next_label = s.prev_label = c.text;
    s.address_must_contain = s.address_must_not_contain = c.text;
    s.text_must_contain = s.text_must_not_contain = c.text;
    ASSERT_TRUE(store.SaveSettingsFile(s));
    ASSERT_TRUE(store.SavePicturePath(c.text));
    ASSERT_TRUE(store.SaveLabelLists({c.text, "Next"}, {"Prev", c.text}));

    const std::string ini = folder.ReadFile("tovan.ini");
    EXPECT_EQ(ini.starts_with(kBom), !c.fits);
    EXPECT_EQ(folder.ReadFile("cb1.txt").starts_with(kBom), !c.fits);
    // No '?' in the file, which is the character a lossy ANSI conversion puts in place of
    // characters the code page lacks.
    EXPECT_EQ(ini.find('?'), std::string::npos);

    StoredSettings back = store.Load();
    // Every text field, including picture_path saved on its own, must read back unchanged whatever
    // encoding the file got.
    for (const std::string* text : {&back.next_label, &back.prev_label, &back.address_must_contain,
                                    &back.address_must_not_contain, &back.text_must_contain,
                                    &back.text_must_not_contain, &back.picture_path})
      EXPECT_EQ(*text, c.text);
    EXPECT_EQ(back.next_labels.items, (std::vector<std::string>{c.text, "Next"}));
    EXPECT_EQ(back.prev_labels.items, (std::vector<std::string>{"Prev", c.text}));
  }
}

TEST_F(SettingsRoundTripCp1252, AnAnsiFileTurnedUtf8KeepsItsOtherLines) {
  // An ANSI file holding bytes above 0x7F in a comment line and in a section the store does not
  // own.
  folder_.WriteFile("tovan.ini",
                    "; r\xe9glages\r\n[config]\r\ncb1=Next\r\n[other]\r\nx=\xe9t\xe9\r\n");
  StoredSettings s = store_.Load();
  EXPECT_EQ(s.next_label, "Next");
  EXPECT_EQ(s.prev_label, "上一页");  // the default: no "cb2" yet
  // Saving a Chinese default forces the whole file to UTF-8, so the comment and the other section
  // are converted from code page 1252 rather than copied as bytes.
  ASSERT_TRUE(store_.SaveSettingsFile(s));
  EXPECT_EQ(folder_.ReadFile("tovan.ini"),
            kBom +
                "; réglages\r\n[config]\r\ncb1=Next\r\ncb2=上一页\r\nhk1=\r\nhk2=\r\nhk3=\r\n"
                "ie=0\r\ns1=\r\ns2=\r\ns3=\r\ns4=\r\nfixed=0\r\nkeephistory=0\r\nfind=0\r\n"
                "fgonly=0\r\nalllabels=0\r\nrelnext=0\r\n"
                "[other]\r\nx=été\r\n");
  // The rewritten file, now with a BOM, loads cb2 back unchanged.
  EXPECT_EQ(store_.Load().prev_label, "上一页");
}

}  // namespace
}  // namespace tovanel
