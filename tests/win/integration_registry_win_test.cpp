/*
 * Tests WinRegistry, IeMenuEntry and IeToolbarButton against the live registry under both the
 * current-user and local-machine roots, and against real files in a temporary folder. The fixture
 * deletes the test root in both roots before and after each test, so each test starts with no
 * tree. IntegrationOptionsTest adds a program folder whose path holds a blank and Chinese. It
 * drives each integration through StartUp and Click, then checks the results with the raw Win32
 * helpers Read and Exists rather than through the code under test. A FakeMessageBox records the
 * texts shown and supplies the answer to confirmations.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "base/codepage_win.h"
#include "base/registry_win.h"
#include "integration/file_system_win.h"
#include "integration/ie_menu_entry.h"
#include "integration/ie_toolbar_button.h"
#include "settings/file_port_win.h"
#include "testing/fake_message_box.h"
#include "testing/temp_folder_win.h"

// The browser integration against the real registry (both roots) and real files. The keys live
// under the tests' own key, never where Internet Explorer looks.
namespace tovanel::integration {
namespace {

constexpr auto kUser = Registry::Root::kCurrentUser;
constexpr auto kMachine = Registry::Root::kLocalMachine;
// Every key a test writes sits below this root, so the two tree deletions in TearDown remove all
// of it.
const std::string kTestRoot = "Software\\TovanelTests\\Integration";
const std::string kMenuKey = kTestRoot + "\\MenuExt\\Tovanel";
const std::string kButtonKey = kTestRoot + "\\Extensions\\" + std::string(kToolbarButtonId);

// A string value read straight from the registry; nullopt when it is not there.
std::optional<std::wstring> Read(HKEY root, const std::string& key, const wchar_t* name) {
  // 1024 wide characters; a longer value or one that is not REG_SZ makes RegGetValueW fail, and
  // the read gives nullopt.
  wchar_t buffer[1024] = {};
  // RegGetValueW takes the size in bytes, which sizeof gives here (2048), not a character count.
  DWORD size = sizeof buffer;
  if (RegGetValueW(root, Widen(key).c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(buffer);
}

bool Exists(HKEY root, const std::string& key) {
  HKEY opened = nullptr;
  // Opened only to learn whether the key is there; the handle is closed at once.
  if (RegOpenKeyExW(root, Widen(key).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

class IntegrationRegistryTest : public ::testing::Test {
 protected:
  // Clearing first as well removes leftovers from an earlier run that stopped before its TearDown.
  void SetUp() override { TearDown(); }
  void TearDown() override {
    // Results are ignored: a missing tree is the normal case here.
    RegDeleteTreeW(HKEY_CURRENT_USER, Widen(kTestRoot).c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, Widen(kTestRoot).c_str());
  }
  WinRegistry registry_;
};

TEST_F(IntegrationRegistryTest, WritesReadsAndDeletesKeysUnderBothRoots) {
  // The same checks run once per root, pairing the Root the registry takes with the HKEY the raw
  // helpers take.
  for (auto [root, hkey] : {std::pair{kUser, HKEY_CURRENT_USER}, {kMachine, HKEY_LOCAL_MACHINE}}) {
    // Two levels below the test root, so WriteStrings has to create the middle key and DeleteTree
    // can be shown to keep it.
    const std::string key = kTestRoot + "\\Deep\\Er";
    EXPECT_FALSE(registry_.KeyExists(root, key));
    // The empty name is the key's default value; the Chinese text checks the conversion both ways,
    // and the path keeps its blank and single backslashes.
    const EditableRegistry::NamedString values[] = {{"", "默认 value"}, {"Exec", "C:\\a b\\x.exe"}};
    ASSERT_EQ(registry_.WriteStrings(root, key, values), EditableRegistry::Change::kDone);
    EXPECT_TRUE(registry_.KeyExists(root, key));
    // A null name reads the default value that the "" entry wrote.
    EXPECT_EQ(Read(hkey, key, nullptr), L"默认 value");
    EXPECT_EQ(Read(hkey, key, L"Exec"), L"C:\\a b\\x.exe");
    EXPECT_EQ(registry_.ReadString(root, key, "").value, "默认 value");
    const EditableRegistry::NamedString sub[] = {{"x", "y"}};
    // A subkey makes DeleteTree remove a key that is not empty.
    ASSERT_EQ(registry_.WriteStrings(root, key + "\\Sub", sub), EditableRegistry::Change::kDone);

    EXPECT_EQ(registry_.DeleteTree(root, key), EditableRegistry::Change::kDone);
    EXPECT_FALSE(Exists(hkey, key));
    EXPECT_FALSE(Exists(hkey, key + "\\Sub"));
    EXPECT_TRUE(Exists(hkey, kTestRoot + "\\Deep"));  // the parent stays
    // Deleting again reports kMissing rather than kDone, so callers can tell an absent key from a
    // removal.
    EXPECT_EQ(registry_.DeleteTree(root, key), EditableRegistry::Change::kMissing);
  }
  // An empty path would name the root itself; it reports kFailed.
  EXPECT_EQ(registry_.DeleteTree(kUser, ""), EditableRegistry::Change::kFailed);
}

// The menu entry and the toolbar button in a program folder with a blank and Chinese in it.
class IntegrationOptionsTest : public IntegrationRegistryTest {
 protected:
  void SetUp() override {
    IntegrationRegistryTest::SetUp();
    // The trailing backslash lets every file name be appended directly to folder_.
    folder_ = temp_.PathOf("Program Files\\翻页 工具\\");
    // CreateDirectoryW makes one level only, so the parent is created first.
    CreateDirectoryW(Widen(temp_.PathOf("Program Files")).c_str(), nullptr);
    CreateDirectoryW(Widen(folder_).c_str(), nullptr);
  }
  std::string ReadFile(const std::string& name) {
    FilePort::ReadResult read = files_.ReadAll(folder_ + name);
    // "(missing)" cannot equal the script page bytes, so a failed read fails the comparison.
    return read.ok() ? read.bytes : "(missing)";
  }

  testing::TempFolder temp_;
  std::string folder_;
  WinFilePort files_;
  WinFileSystem file_system_;
  WinCodePage code_page_;
  testing::FakeMessageBox box_;
};

TEST_F(IntegrationOptionsTest, TheMenuEntryWritesItsKeyAndScriptPage) {
  IeMenuEntry entry(folder_ + "tovanel.exe", folder_, registry_, files_, file_system_, code_page_,
                    box_, kMenuKey);
  // No key exists yet, so StartUp returns false; it has still written tovan.htm, which the next
  // line reads.
  EXPECT_FALSE(entry.StartUp());
  const std::string page = ReadFile("tovan.htm");
  EXPECT_EQ(page, ScriptPageBytes(folder_ + "tovanel.exe", code_page_));
  // In code page 936 the Chinese folder stays in the ANSI code page: no byte order mark, and
  // the line that starts the program names it with every backslash doubled.
  EXPECT_FALSE(page.starts_with("\xEF\xBB\xBF"));
  // The program path is searched for in ANSI form with doubled backslashes and CRLF, as the page
  // holds it.
  EXPECT_NE(
      page.find("ShellApp.ShellExecute(\"" +
                code_page_.Utf8ToAnsi(DoubledBackslashes(folder_ + "tovanel.exe")) + "\");\r\n"),
      std::string::npos);

  // Turning the entry on stores the page path, backslashes doubled, as the key's default value and
  // shows one message.
  EXPECT_TRUE(entry.Click(true));
  EXPECT_EQ(Read(HKEY_CURRENT_USER, kMenuKey, nullptr),
            Widen(DoubledBackslashes(folder_ + "tovan.htm")));
  EXPECT_EQ(box_.texts(), std::vector<std::string>{std::string(kMenuEntryChangedText)});

  // A value emptied behind the program's back is filled in again at the next start.
  const EditableRegistry::NamedString empty[] = {{"", ""}};
  // Written straight through the registry, as another program would.
  registry_.WriteStrings(kUser, kMenuKey, empty);
  // The key now exists, so StartUp returns true and writes the page path back into the emptied
  // value.
  EXPECT_TRUE(entry.StartUp());
  EXPECT_EQ(Read(HKEY_CURRENT_USER, kMenuKey, nullptr),
            Widen(DoubledBackslashes(folder_ + "tovan.htm")));

  // Turning the entry off deletes the key and returns false.
  EXPECT_FALSE(entry.Click(false));
  EXPECT_FALSE(Exists(HKEY_CURRENT_USER, kMenuKey));
  EXPECT_EQ(ReadFile("tovan.htm"), page);  // the page stays
  // With the key already gone the removal fails and OperationFailedText is shown.
  EXPECT_FALSE(entry.Click(false));        // nothing left to delete
  EXPECT_EQ(box_.texts().back(), OperationFailedText());
}

TEST_F(IntegrationOptionsTest, TheToolbarButtonRegistersUnderTheMachineKey) {
  IeToolbarButton button(folder_ + "tovanel.exe", folder_, registry_, file_system_, box_,
                         kButtonKey);
  // Before any registration StartUp returns false.
  EXPECT_FALSE(button.StartUp());
  EXPECT_FALSE(button.Click(true));  // no icon file yet
  EXPECT_EQ(box_.texts().back(), kIconMissingText);
  EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, kButtonKey));

  // Any content will do; the button only needs the file to exist.
  files_.WriteAllAtomically(folder_ + "tovan.ico", "icon");
  EXPECT_TRUE(button.Click(true));
  EXPECT_TRUE(button.StartUp());
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kButtonKey, L"Default Visible"), L"Yes");
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kButtonKey, L"ButtonText"), L"Tovanel");
  // Both icon values name the icon file; Exec names the program with single backslashes, unlike
  // the menu entry's page path.
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kButtonKey, L"HotIcon"), Widen(folder_ + "tovan.ico"));
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kButtonKey, L"Icon"), Widen(folder_ + "tovan.ico"));
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kButtonKey, L"CLSID"),
            L"{1FBA04EE-3024-11D2-8F1F-0000F87ABD16}");
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kButtonKey, L"Exec"), Widen(folder_ + "tovanel.exe"));

  // Cancelling the confirmation keeps the key, and Click(false) reports the button as still on.
  box_.answer = MessageBoxPort::Answer::kCancel;
  EXPECT_TRUE(button.Click(false));
  EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, kButtonKey));
  // Confirming removes the key and shows kButtonRemovedText.
  box_.answer = MessageBoxPort::Answer::kOk;
  EXPECT_FALSE(button.Click(false));
  EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, kButtonKey));
  EXPECT_EQ(box_.texts().back(), kButtonRemovedText);
}

}  // namespace
}  // namespace tovanel::integration
