// The settings file against the platform's own profile functions, both ways, in code page 936.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "base/codepage_win.h"
#include "chinese_code_page_win.h"
#include "settings/file_port_win.h"
#include "settings/ini_document.h"
#include "settings/settings_store.h"
#include "testing/temp_folder_win.h"

namespace tovanel {
namespace {

using namespace std::string_literals;

// No real value in these tests equals this default, so getting it back means the key was not
// found.
constexpr char kAbsent[] = "<absent default>";

// What GetPrivateProfileStringA gives, nullopt when it falls back to the default.
std::optional<std::string> PlatformRead(const std::string& file, const char* section,
                                        const char* key) {
  char buffer[2048];
  // n excludes the terminating null. Values longer than the buffer come back cut, and the awkward
  // files include such a value, so the comparison also requires our reader to cut the same way.
  DWORD n = GetPrivateProfileStringA(section, key, kAbsent, buffer, sizeof buffer, file.c_str());
  std::string value(buffer, n);
  if (value == kAbsent) return std::nullopt;
  return value;
}

// Writes only into section config; a failure names the key.
void PlatformWrite(const std::string& file, const char* key, const std::string& value) {
  ASSERT_TRUE(WritePrivateProfileStringA("config", key, value.c_str(), file.c_str())) << key;
}

class IniCompatibility : public ::testing::Test {
 protected:
  // Every test writes and reads ANSI text as code page 936, so any other code page fails at once.
  void SetUp() override { ASSERT_EQ(GetACP(), 936u) << kNeedsChineseCodePage; }
  testing::TempFolder folder_;
  WinFilePort files_;
  WinCodePage ansi_;
  SettingsStore store_{folder_.Path(), files_, ansi_};
  // The full path is used by the platform functions, while store_ is given the folder.
  std::string ini_ = folder_.PathOf("tovan.ini");
};

TEST_F(IniCompatibility, AFileThePlatformWroteReadsCorrectly) {
  // A foreign section written first must not disturb the reading of config.
  WritePrivateProfileStringA("window", "left", "10", ini_.c_str());
  // Values go in as ANSI bytes, the way the platform stores them, and store_.Load must turn them
  // into UTF-8.
  PlatformWrite(ini_, "cb1", ansi_.Utf8ToAnsi("第下一页"));
  PlatformWrite(ini_, "cb2", "");
  PlatformWrite(ini_, "hk1", "Ctrl+Right");
  PlatformWrite(ini_, "hk2", "Ctrl+Left");
  PlatformWrite(ini_, "hk3", "Ctrl+Q");
  PlatformWrite(ini_, "ie", "5");
  PlatformWrite(ini_, "s1", ansi_.Utf8ToAnsi("论坛"));
  PlatformWrite(ini_, "s2", "  spaced  ");
  PlatformWrite(ini_, "s3", "\"quoted\"");
  PlatformWrite(ini_, "s4", ansi_.Utf8ToAnsi("章节 ;x=y"));
  PlatformWrite(ini_, "fixed", "1");
  PlatformWrite(ini_, "keephistory", "0");
  PlatformWrite(ini_, "find", "1");
  PlatformWrite(ini_, "pic", ansi_.Utf8ToAnsi("C:\\图片\\封面.jpg"));
  // Replacing a value through the platform must be seen as well.
  PlatformWrite(ini_, "ie", "0x3");

  StoredSettings s = store_.Load();
  EXPECT_EQ(s.next_label, "第下一页");
  EXPECT_EQ(s.prev_label, "");
  EXPECT_EQ(s.next_hotkey, "Ctrl+Right");
  EXPECT_EQ(s.prev_hotkey, "Ctrl+Left");
  EXPECT_EQ(s.pause_hotkey, "Ctrl+Q");
  // "0x3" is read as 3, so the loader accepts the hexadecimal form the platform leaves as written.
  EXPECT_EQ(s.browser_index, 3);
  EXPECT_EQ(s.address_must_contain, "论坛");
  // Compared with the platform's own reading rather than a literal, so the test follows whatever
  // the platform does with the outer spaces.
  EXPECT_EQ(s.address_must_not_contain, PlatformRead(ini_, "config", "s2"));
  // The surrounding double quotes are dropped on reading.
  EXPECT_EQ(s.text_must_contain, "quoted");
  // A ';' inside a value does not end it.
  EXPECT_EQ(s.text_must_not_contain, "章节 ;x=y");
  EXPECT_TRUE(s.keep_expanded);
  EXPECT_FALSE(s.keep_history);
  EXPECT_TRUE(s.find_similar);
  EXPECT_EQ(s.picture_path, "C:\\图片\\封面.jpg");
}

TEST_F(IniCompatibility, AFileWeWroteReadsCorrectlyThroughThePlatform) {
  folder_.WriteFile("tovan.ini", "; kept\r\n[window]\r\nleft=10\r\n");
  StoredSettings s;
  s.next_label = "第下一页";
  s.prev_label = "";
  s.next_hotkey = "Shift+Ctrl+F5";
  // Written out as "-1".
  s.browser_index = -1;
  s.address_must_contain = "论坛";
  s.address_must_not_contain = "  spaced  ";
  s.text_must_contain = "\"quoted\"";
  s.text_must_not_contain = "'single'";
  s.keep_history = true;
  ASSERT_TRUE(store_.SaveSettingsFile(s));
  ASSERT_TRUE(store_.SavePicturePath("C:\\图片\\封面.jpg"));

  // Each saved value must come back from the platform in its ANSI form exactly as saved, with s2's
  // outer spaces and s3's quotes included.
  struct Case { const char* key; std::string utf8; } cases[] = {
      {"cb1", "第下一页"}, {"cb2", ""}, {"hk1", "Shift+Ctrl+F5"}, {"hk2", ""}, {"hk3", ""},
      {"ie", "-1"}, {"s1", "论坛"}, {"s2", "  spaced  "}, {"s3", "\"quoted\""},
      {"s4", "'single'"}, {"fixed", "0"}, {"keephistory", "1"}, {"find", "0"},
      {"pic", "C:\\图片\\封面.jpg"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlatformRead(ini_, "config", c.key), ansi_.Utf8ToAnsi(c.utf8)) << c.key;
  EXPECT_EQ(PlatformRead(ini_, "window", "left"), "10");
  EXPECT_TRUE(folder_.ReadFile("tovan.ini").starts_with("; kept\r\n[window]\r\nleft=10\r\n"));

  // And back: the platform changes one key of our file, we read its change and ours.
  PlatformWrite(ini_, "cb2", ansi_.Utf8ToAnsi("上一章"));
  StoredSettings back = store_.Load();
  EXPECT_EQ(back.prev_label, "上一章");
  EXPECT_EQ(back.next_label, "第下一页");
  EXPECT_EQ(back.address_must_not_contain, "  spaced  ");
  EXPECT_EQ(back.text_must_contain, "\"quoted\"");
  EXPECT_EQ(back.browser_index, -1);
  EXPECT_TRUE(back.keep_history);
}

// Awkward files, each read by the platform and by our reader: both must agree on every key.
TEST_F(IniCompatibility, OurReaderAgreesWithThePlatformOnAwkwardFiles) {
  // Each string is a whole file. Both readers are compared on cb1 and cb2, covering case, line
  // endings, duplicates, quotes, embedded nulls, overlong values and a BOM.
  std::vector<std::string> files = {
      "[config]\r\ncb1=a\r\n",
      "[CONFIG]\r\nCB1=a\r\ncB2 = b \r\n",
      "[config]\ncb1=lf\ncb2=x",
      "[config]\rcb1=cr\rcb2=y\r",
      "[config]\r\ncb1=a\rcb2=b\r\n",
      "[config]\r\ncb1=a\rcb2=b",
      "[config]\r\ncb1=\r\ncb2\r\n",
      "[config]\r\ncb1=first\r\ncb1=second\r\n",
      "[config]\r\ncb1\r\ncb1=second\r\n",
      "[config]\r\ncb1=a\r\n[config]\r\ncb1=b\r\ncb2=c\r\n",
      "cb1=outside\r\n[config]\r\ncb2=inside\r\n",
      "[ config ]\r\ncb1=spaced section\r\n",
      "  [config]  \r\n\tcb1\t=\t tabs \t\r\n",
      "[config] words\r\ncb1=after words\r\n",
      "[config\r\ncb1=no bracket\r\n",
      "[config]\r\n;cb1=comment\r\ncb2=x ;tail\r\n",
      "[config]\r\ncb1=\"dq\"\r\ncb2='sq'\r\n",
      "[config]\r\ncb1=\"\r\ncb2=\"\"\r\n",
      "[config]\r\ncb1=\"mixed'\r\ncb2=a\"b\"\r\n",
      "[config]\r\ncb1=\" inner \"\r\ncb2=\"\"\"\"\r\n",
      "[config]\r\ncb1==x=\r\ncb2 = = \r\n",
      "[config]\r\ncb1=ab\0cd\r\ncb2=ab  \0cd\r\n"s,
      "[config]\r\ncb1\0junk=x\r\n"s,
      "[config\0]\r\ncb1=nul section\r\n"s,
      "[config]\r\ncb1 \0=x\r\ncb2\0 =y\r\n"s,
      "[ config\0 ]\r\ncb1=nul in spaced section\r\n"s,
      "[config]\n\rcb1=mixed\r\n\rcb2=ends\n\n\r\r",
      "[config]\r\ncb1=a\r\rcb2=b\n",
      "[config]\r\ncb1=" + std::string(2047, 'x') + "yz\r\ncb2=\"" + std::string(2050, 'q') +
          "\"\r\n",
      "[config]\r\ncb1=\xcf\xc2\xd2\xbb\xd2\xb3\r\n[\xd5\xc2]\r\ncb2=x\r\n",
      "\xEF\xBB\xBF[config]\r\ncb1=bom\r\n",
  };
  // Every control character (and a few others) around a line, a name and a value.
  for (int c = 1; c <= 0x20; ++c) {
    std::string b(1, char(c));
    // The character is placed before the line, around the name, inside and after the value, and
    // inside a later section header.
    files.push_back("[config]\r\n" + b + "cb1" + b + "=" + b + "v" + b + "v" + b + "\r\n" + b +
                    "[" + b + "x]\r\ncb2=y\r\n");
  }
  // Bytes 0x7F and 0xA1, outside the control range, placed around the values.
  files.push_back("[config]\r\ncb1=\x7fv\x7f\r\ncb2=\xa1\xa1v\xa1\xa1\r\n");

  int index = 0;
  for (const std::string& bytes : files) {
    // A new file name each time: the platform caches profile files.
    const std::string name = "awkward" + std::to_string(index++) + ".ini";
    folder_.WriteFile(name, bytes);
    // IniDocument parses the same bytes directly, without going through the file.
    IniDocument ours(bytes);
    for (const char* key : {"cb1", "cb2"}) {
      std::optional<std::string> platform = PlatformRead(folder_.PathOf(name), "config", key);
      std::optional<std::string> mine = ours.Read("config", key);
      // Our reader gives UTF-8 when it takes the file as UTF-8, as in the BOM case, while the
      // platform gives raw ANSI, so ours is converted before the comparison.
      if (mine && ours.IsUtf8()) mine = ansi_.Utf8ToAnsi(*mine);
      EXPECT_EQ(mine, platform) << "key " << key << " in file " << index - 1 << ":\n" << bytes;
    }
  }
}

}  // namespace
}  // namespace tovanel
