/*
 * Tests IeMenuEntry and the free helpers that build its script page. IeMenuEntry keeps a registry
 * value under the current user's menu entry key that points at tovan.htm in the program folder.
 * StartUp writes a missing page and reports whether the key exists, without showing anything.
 * Click(true) writes the value and rewrites the page, and Click(false) deletes the key with its
 * subkeys. Each Click returns the state the tick box should show afterwards and shows one message,
 * either the change notice or the failure text. The fixture wires one entry to a fake registry,
 * files, file system, code page and message box.
 */
#include "integration/ie_menu_entry.h"

#include "integration/addresses.h"

#include <gtest/gtest.h>

#include "testing/fake_files.h"
#include "testing/fake_integration.h"
#include "testing/fake_message_box.h"
#include "testing/fake_registry.h"
#include "testing/iconv_codepage.h"

namespace tovanel::integration {
namespace {

// Every menu-entry check reads and writes under the current user's root, while the toolbar tests
// use the machine root.
constexpr auto kUser = Registry::Root::kCurrentUser;
// Held as a std::string so that tests can append subkey names such as "\\Sub" to it.
const std::string kKey(kMenuEntryKey);

// The script page for D:\Tools\Turn\app.exe, in the ANSI code page.
const std::string kAppScript =
    "<script>\r\n"
    "ShellApp = new ActiveXObject(\"Shell.Application\");\r\n"
    "ShellApp.ShellExecute(\"D:\\\\Tools\\\\Turn\\\\app.exe\");\r\n"
    "</script>\r\n";

// A UNC prefix's two backslashes become four, and quotes, spaces, percent signs and Chinese
// characters pass through unchanged; for example "D:\\Tools" becomes "D:\\\\Tools".
TEST(DoubledBackslashes, DoublesEveryBackslashAndNothingElse) {
  struct Case {
    std::string path, doubled;
  } cases[] = {
      {"D:\\Tools\\Turn\\tovan.htm", "D:\\\\Tools\\\\Turn\\\\tovan.htm"},
      {"", ""},
      {"\\\\server\\share\\", "\\\\\\\\server\\\\share\\\\"},
      {"C:\\下一页\\\"q\" %20", "C:\\\\下一页\\\\\"q\" %20"},
      {"no backslash", "no backslash"},
  };
  // Streaming the input path names the failing case in the gtest message.
  for (const Case& c : cases) EXPECT_EQ(DoubledBackslashes(c.path), c.doubled) << c.path;
}

TEST(ScriptPage, FourLinesInTheAnsiCodePage) {
  // The default IconvCodePage is used as the ANSI code page here, and the second check expects its
  // output to be GBK bytes.
  testing::IconvCodePage gbk;
  // A pure-ASCII path gives exactly kAppScript: four CRLF-ended lines with no byte order mark, and
  // each backslash in the path is doubled inside the JavaScript string literal.
  EXPECT_EQ(ScriptPageBytes("D:\\Tools\\Turn\\app.exe", gbk), kAppScript);
  // Chinese folders stay in GBK, without a byte order mark; a character whose second GBK byte
  // is the backslash's code (嘰 is 87 5C) stays whole, only real backslashes are doubled.
  EXPECT_EQ(ScriptPageBytes("C:\\翻页\\嘰\\t.exe", gbk),
            "<script>\r\n"
            "ShellApp = new ActiveXObject(\"Shell.Application\");\r\n"
            "ShellApp.ShellExecute(\"C:\\\\\xb7\xad\xd2\xb3\\\\\x87\x5c\\\\t.exe\");\r\n"
            "</script>\r\n");
}

TEST(ScriptPage, APathTheCodePageCannotHoldIsWrittenAsUtf8WithItsDeclaration) {
  // CP1252 cannot encode the Chinese folder name, so the page falls back to UTF-8: a byte order
  // mark, a meta charset line, then the same four lines with the path kept in UTF-8.
  testing::IconvCodePage western("CP1252");
  EXPECT_EQ(ScriptPageBytes("C:\\翻页\\t.exe", western),
            "\xEF\xBB\xBF<meta charset=\"utf-8\">\r\n"
            "<script>\r\n"
            "ShellApp = new ActiveXObject(\"Shell.Application\");\r\n"
            "ShellApp.ShellExecute(\"C:\\\\翻页\\\\t.exe\");\r\n"
            "</script>\r\n");
}

// The failure text embeds kMakerHomePage, so the expected string is built from that same constant.
TEST(OperationFailed, NamesTheMakersSite) {
  EXPECT_EQ(OperationFailedText(),
            "操作失败，请重试或者到作者网站" + std::string(kMakerHomePage) + "提问求助。");
}

// The entry is built for D:\Tools\Turn\app.exe with the folder D:\Tools\Turn\, so its page is that
// folder plus tovan.htm.
class IeMenuEntryTest : public ::testing::Test {
 protected:
  const std::string folder_ = "D:\\Tools\\Turn\\";
  const std::string page_ = folder_ + "tovan.htm";
  // The registry value is the page path with each backslash doubled, the form that
  // DoubledBackslashes produces.
  const std::string value_ = "D:\\\\Tools\\\\Turn\\\\tovan.htm";
  testing::FakeRegistry registry_;
  testing::FakeFiles files_;
  testing::FakeFileSystem file_system_{files_};
  testing::IconvCodePage gbk_;
  testing::FakeMessageBox box_;
  // Declared after the fakes it refers to, because class members are initialised in declaration
  // order.
  IeMenuEntry entry_{folder_ + "app.exe", folder_, registry_, files_, file_system_, gbk_, box_};

  // Reads the key's default, empty-named value; an empty optional means that either the key or the
  // value is missing.
  std::optional<std::string> MenuValue() const { return registry_.Value(kUser, kKey, ""); }
};

// With an empty registry, StartUp returns false for an unticked box, writes the page, and neither
// writes to the registry nor shows a message.
TEST_F(IeMenuEntryTest, StartUpWritesAMissingScriptPageAndFindsNoKey) {
  EXPECT_FALSE(entry_.StartUp());
  EXPECT_EQ(files_.Bytes(page_), kAppScript);
  EXPECT_FALSE(registry_.HasKey(kUser, kKey));
  EXPECT_TRUE(registry_.writes.empty());
  EXPECT_TRUE(box_.shown.empty());
}

TEST_F(IeMenuEntryTest, StartUpLeavesAnExistingScriptPageAsItIs) {
  files_.Put(page_, "an older page naming C:\\Old\\app.exe");
  entry_.StartUp();
  EXPECT_EQ(files_.Bytes(page_), "an older page naming C:\\Old\\app.exe");
  // An existing page is never rewritten at start-up: no write is even attempted, so unchanged
  // bytes alone would not prove this.
  EXPECT_TRUE(files_.write_attempts().empty());
}

// An empty default value and a key without a value both count as missing, so StartUp writes value_
// and returns true, still silently. Each pass gets its own registry so the first pass cannot
// affect the second.
TEST_F(IeMenuEntryTest, StartUpFillsInAMissingOrEmptyValueAndTicksTheBox) {
  for (bool empty_value : {true, false}) {
    testing::FakeRegistry registry;
    if (empty_value)
      registry.SetString(kUser, kKey, "", "");
    else
      registry.AddKey(kUser, kKey);
    IeMenuEntry entry{folder_ + "app.exe", folder_, registry, files_, file_system_, gbk_, box_};
    EXPECT_TRUE(entry.StartUp());
    EXPECT_EQ(registry.Value(kUser, kKey, ""), value_);
  }
  EXPECT_TRUE(box_.shown.empty());
}

TEST_F(IeMenuEntryTest, StartUpKeepsAValueNamingAnotherFolder) {
  registry_.SetString(kUser, kKey, "", "C:\\\\Old\\\\tovan.htm");
  // A non-empty value naming another folder is left alone, and StartUp still reports the key as
  // present.
  EXPECT_TRUE(entry_.StartUp());
  EXPECT_EQ(MenuValue(), "C:\\\\Old\\\\tovan.htm");
  EXPECT_TRUE(registry_.writes.empty());
  // Clearing and ticking the box brings it up to date.
  EXPECT_FALSE(entry_.Click(false));
  EXPECT_TRUE(entry_.Click(true));
  EXPECT_EQ(MenuValue(), value_);
}

TEST_F(IeMenuEntryTest, TickingAddsTheKeyRewritesThePageAndSaysSo) {
  // Unlike at start-up, ticking replaces a page that already exists.
  files_.Put(page_, "an older page");
  EXPECT_TRUE(entry_.Click(true));
  EXPECT_EQ(MenuValue(), value_);
  EXPECT_EQ(registry_.WrittenNames(kUser, kKey), std::vector<std::string>{""});  // no other value
  EXPECT_EQ(files_.Bytes(page_), kAppScript);
  // A successful tick shows exactly one OK-only notice with the caption 提示.
  ASSERT_EQ(box_.shown.size(), 1u);
  EXPECT_EQ(box_.shown[0].text, kMenuEntryChangedText);
  EXPECT_EQ(box_.shown[0].caption, "提示");
  EXPECT_EQ(box_.shown[0].buttons, MessageBoxPort::Buttons::kOk);
}

TEST_F(IeMenuEntryTest, TickingWhileTheKeyExistsOverwritesItsValue) {
  registry_.SetString(kUser, kKey, "", "C:\\\\Old\\\\tovan.htm");
  EXPECT_TRUE(entry_.Click(true));
  EXPECT_EQ(MenuValue(), value_);
  EXPECT_EQ(box_.texts(), std::vector<std::string>{std::string(kMenuEntryChangedText)});
}

// Deleting the key also removes its subkeys, and the page file is left in place.
TEST_F(IeMenuEntryTest, ClearingDeletesTheKeyWithItsSubkeysAndKeepsThePage) {
  registry_.SetString(kUser, kKey, "", value_);
  registry_.SetString(kUser, kKey + "\\Sub", "x", "y");
  files_.Put(page_, kAppScript);
  EXPECT_FALSE(entry_.Click(false));
  EXPECT_FALSE(registry_.HasKey(kUser, kKey));
  EXPECT_FALSE(registry_.HasKey(kUser, kKey + "\\Sub"));
  EXPECT_EQ(files_.Bytes(page_), kAppScript);
  EXPECT_EQ(box_.texts(), std::vector<std::string>{std::string(kMenuEntryChangedText)});
}

TEST_F(IeMenuEntryTest, ClearingAKeyThatIsGoneFails) {
  // Deleting a key that does not exist counts as a failure: the failure text is shown and the box
  // stays cleared.
  EXPECT_FALSE(entry_.Click(false));
  EXPECT_EQ(box_.texts(), std::vector<std::string>{OperationFailedText()});
}

TEST_F(IeMenuEntryTest, ARefusedKeyFailsAndTheBoxShowsTheRegistry) {
  // DenyChanges refuses to create or delete keys under that root. The page is written only after
  // the registry has accepted the change, so a refusal leaves neither a key nor a page.
  registry_.DenyChanges(kUser);
  EXPECT_FALSE(entry_.Click(true));  // the box goes back to cleared: there is no entry
  EXPECT_FALSE(registry_.HasKey(kUser, kKey));
  EXPECT_FALSE(files_.Exists(page_));  // nor a page
  EXPECT_EQ(box_.texts(), std::vector<std::string>{OperationFailedText()});

  // A key that cannot be deleted stays, and so does the tick.
  testing::FakeRegistry locked;
  locked.SetString(kUser, kKey, "", value_);
  locked.DenyChanges(kUser);
  IeMenuEntry entry{folder_ + "app.exe", folder_, locked, files_, file_system_, gbk_, box_};
  // Click returns true because the key is still there, so the box keeps its tick.
  EXPECT_TRUE(entry.Click(false));
  EXPECT_EQ(box_.texts().back(), OperationFailedText());
}

TEST_F(IeMenuEntryTest, AValueThatCannotBeWrittenIsAFailureAndLeavesNoKey) {
  // The value write fails after the key has been created; the key must not be left behind empty,
  // and no page is written.
  registry_.FailValueWrites();
  EXPECT_FALSE(entry_.Click(true));
  EXPECT_FALSE(registry_.HasKey(kUser, kKey));
  EXPECT_EQ(box_.texts(), std::vector<std::string>{OperationFailedText()});
  EXPECT_FALSE(files_.Exists(page_));
}

TEST_F(IeMenuEntryTest, APageThatCannotBeWrittenDoesNotUndoTheEntry) {
  // The page is written after the registry change, and a failed page write is not reported: the
  // value stays and the success notice is shown.
  files_.FailWritesTo(page_);
  EXPECT_TRUE(entry_.Click(true));
  EXPECT_EQ(MenuValue(), value_);
  EXPECT_EQ(box_.texts(), std::vector<std::string>{std::string(kMenuEntryChangedText)});
  EXPECT_TRUE(entry_.StartUp());  // start-up tries the missing page again, silently
  // One write attempt comes from Click and one from StartUp, and the single message shows that
  // StartUp stayed silent.
  EXPECT_EQ(files_.write_attempts(), (std::vector<std::string>{page_, page_}));
  EXPECT_EQ(box_.shown.size(), 1u);
}

}  // namespace
}  // namespace tovanel::integration
