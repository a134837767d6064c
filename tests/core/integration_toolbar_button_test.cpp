/*
 * Tests IeToolbarButton, which registers a toolbar button under the machine-wide Extensions key
 * named by kToolbarButtonId. StartUp only reads whether that key exists. Click(true) first checks
 * for tovan.ico in the program folder, then writes six string values in a fixed order.
 * Click(false) asks for confirmation before deleting the key and its subkeys. Click returns the
 * state the tick box should show afterwards, and refused changes are reported as needing
 * administrator rights.
 */
#include "integration/ie_toolbar_button.h"

#include <gtest/gtest.h>

#include "integration/ie_menu_entry.h"
#include "testing/fake_files.h"
#include "testing/fake_integration.h"
#include "testing/fake_message_box.h"
#include "testing/fake_registry.h"

namespace tovanel::integration {
namespace {

constexpr auto kMachine = Registry::Root::kLocalMachine;
const std::string kKey(kToolbarButtonKey);
// The order in which the values are written; WrittenNames must match it exactly, not just as a
// set.
const std::vector<std::string> kValueOrder = {"Default Visible", "ButtonText", "HotIcon", "Icon",
                                              "CLSID",           "Exec"};

class IeToolbarButtonTest : public ::testing::Test {
 protected:
  const std::string folder_ = "C:\\Program Files\\Tovanel\\";
  const std::string exe_ = folder_ + "tovanel.exe";
  testing::FakeRegistry registry_;
  testing::FakeFiles files_;
  testing::FakeFileSystem file_system_{files_};
  testing::FakeMessageBox box_;
  IeToolbarButton button_{exe_, folder_, registry_, file_system_, box_};

  // Every test starts with the icon present, so tests about a missing icon remove it themselves.
  void SetUp() override { files_.Put(folder_ + "tovan.ico", "icon"); }
  void Register() {
    // Fills each value with "x" so a later tick can be seen to overwrite every one of them.
    for (const std::string& name : kValueOrder) registry_.SetString(kMachine, kKey, name, "x");
  }
  std::optional<std::string> Value(const std::string& name) const {
    return registry_.Value(kMachine, kKey, name);
  }
};

TEST_F(IeToolbarButtonTest, TheKeyIsTheExtensionsKeyOfTheButtonsIdentifier) {
  EXPECT_EQ(kKey,
            "Software\\Microsoft\\Internet Explorer\\Extensions\\" + std::string(kToolbarButtonId));
}

// StartUp reflects only whether the key exists, with no writes and no messages in either case.
TEST_F(IeToolbarButtonTest, StartUpTicksTheBoxWhenTheKeyExistsAndChangesNothing) {
  EXPECT_FALSE(button_.StartUp());
  Register();
  EXPECT_TRUE(button_.StartUp());
  EXPECT_TRUE(registry_.writes.empty());
  EXPECT_TRUE(box_.shown.empty());
}

TEST_F(IeToolbarButtonTest, StartUpNeedsNoRightToChangeTheMachineSettings) {
  Register();
  // Changes are refused after registering, yet StartUp still reports the button, so it does not
  // need write access.
  registry_.DenyChanges(kMachine);  // a user who is not an administrator
  EXPECT_TRUE(button_.StartUp());
}

TEST_F(IeToolbarButtonTest, TickingRegistersTheSixValuesInOrderAndSaysSo) {
  EXPECT_TRUE(button_.Click(true));
  EXPECT_EQ(registry_.WrittenNames(kMachine, kKey), kValueOrder);
  EXPECT_EQ(Value("Default Visible"), "Yes");
  EXPECT_EQ(Value("ButtonText"), "Tovanel");
  // Icon and HotIcon both hold the icon's full path in the program folder.
  EXPECT_EQ(Value("HotIcon"), folder_ + "tovan.ico");
  EXPECT_EQ(Value("Icon"), Value("HotIcon"));
  EXPECT_EQ(Value("CLSID"), "{1FBA04EE-3024-11D2-8F1F-0000F87ABD16}");
  // The executable's path as it is, spaces and all: no quotes, no escaping.
  EXPECT_EQ(Value("Exec"), "C:\\Program Files\\Tovanel\\tovanel.exe");
  ASSERT_EQ(box_.shown.size(), 1u);
  EXPECT_EQ(box_.shown[0].text, "请关闭IE浏览器后再打开使设置生效. ");
  EXPECT_EQ(box_.shown[0].caption, "提示");
}

TEST_F(IeToolbarButtonTest, TickingWhileRegisteredRewritesEveryValue) {
  Register();
  EXPECT_TRUE(button_.Click(true));
  EXPECT_EQ(registry_.WrittenNames(kMachine, kKey), kValueOrder);
  EXPECT_EQ(Value("ButtonText"), "Tovanel");
  EXPECT_EQ(box_.texts(), std::vector<std::string>{std::string(kButtonRegisteredText)});
}

TEST_F(IeToolbarButtonTest, AMissingIconRegistersNothing) {
  // The icon is checked before any registry write, so a missing icon leaves no key.
  files_.Remove(folder_ + "tovan.ico");
  EXPECT_FALSE(button_.Click(true));
  EXPECT_FALSE(registry_.HasKey(kMachine, kKey));
  EXPECT_EQ(box_.texts(), std::vector<std::string>{"文件tovan.ico没有找到，你需要重新安装本软件"});
}

TEST_F(IeToolbarButtonTest, WithoutAdministratorRightsTheUserIsToldAndTheBoxClears) {
  // A refused change shows kAdministratorNeededText rather than the generic failure text, and
  // returning false clears the box.
  registry_.DenyChanges(kMachine);
  EXPECT_FALSE(button_.Click(true));
  EXPECT_FALSE(registry_.HasKey(kMachine, kKey));
  EXPECT_EQ(box_.texts(), std::vector<std::string>{std::string(kAdministratorNeededText)});
}

TEST_F(IeToolbarButtonTest, AHalfWrittenRegistrationIsTakenBackAndReported) {
  // A value write fails after the key has been created; the key is deleted again and the generic
  // failure text is shown.
  registry_.FailValueWrites();
  EXPECT_FALSE(button_.Click(true));
  EXPECT_FALSE(registry_.HasKey(kMachine, kKey));
  EXPECT_EQ(box_.texts(), std::vector<std::string>{OperationFailedText()});
}

TEST_F(IeToolbarButtonTest, ClearingAsksAndRemovesTheButton) {
  Register();
  registry_.SetString(kMachine, kKey + "\\Sub", "x", "y");
  // The question uses OK/Cancel with the caption 警告, and the closing notice lacks the trailing ".
  // " of the registration notice.
  EXPECT_FALSE(button_.Click(false));
  EXPECT_FALSE(registry_.HasKey(kMachine, kKey));
  EXPECT_FALSE(registry_.HasKey(kMachine, kKey + "\\Sub"));
  ASSERT_EQ(box_.shown.size(), 2u);
  EXPECT_EQ(box_.shown[0].text, "确认要从IE工具栏中移除本按纽吗？这样启动程序不方便。");
  EXPECT_EQ(box_.shown[0].caption, "警告");
  EXPECT_EQ(box_.shown[0].buttons, MessageBoxPort::Buttons::kOkCancel);
  EXPECT_EQ(box_.shown[1].text, "请关闭IE浏览器后再打开使设置生效");
  EXPECT_EQ(box_.shown[1].caption, "提示");
}

TEST_F(IeToolbarButtonTest, AnyAnswerButCancelRemoves) {
  // Closing the question without choosing counts as OK; only kCancel stops the removal. Register
  // runs on each pass because the first pass deletes the key.
  for (auto answer : {MessageBoxPort::Answer::kOk, MessageBoxPort::Answer::kClosed}) {
    Register();
    box_.answer = answer;
    EXPECT_FALSE(button_.Click(false));
    EXPECT_FALSE(registry_.HasKey(kMachine, kKey));
  }
}

TEST_F(IeToolbarButtonTest, CancellingKeepsTheButtonAndTheTick) {
  Register();
  box_.answer = MessageBoxPort::Answer::kCancel;
  // Cancelling returns true, deletes nothing, and shows no second notice.
  EXPECT_TRUE(button_.Click(false));
  EXPECT_TRUE(registry_.HasKey(kMachine, kKey));
  EXPECT_EQ(box_.shown.size(), 1u);  // the question only
}

TEST_F(IeToolbarButtonTest, ClearingAButtonThatIsGoneStillSaysDone) {
  // Unlike the menu entry, deleting a missing key here is not reported as a failure.
  EXPECT_FALSE(button_.Click(false));
  EXPECT_EQ(box_.texts().back(), kButtonRemovedText);
}

TEST_F(IeToolbarButtonTest, ARemovalWithoutRightsIsReportedAndTheTickStays) {
  Register();
  registry_.DenyChanges(kMachine);
  // A refused deletion keeps the key, returns true so the tick stays, and ends with the
  // administrator text.
  EXPECT_TRUE(button_.Click(false));
  EXPECT_TRUE(registry_.HasKey(kMachine, kKey));
  EXPECT_EQ(box_.texts().back(), kAdministratorNeededText);
}

}  // namespace
}  // namespace tovanel::integration
