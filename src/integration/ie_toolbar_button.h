#pragma once
#include <string>
#include <string_view>

#include "base/message_box.h"
#include "base/registry.h"
#include "integration/file_system.h"

// The Tovanel button on Internet Explorer's toolbar: a machine-wide extension key that tells
// Internet Explorer to show a button running the executable. The check box "IE工具栏显示" shows
// whether the key exists. Writing under HKEY_LOCAL_MACHINE needs administrator rights; reading
// does not, so every user sees the box as the registration is.
namespace tovanel::integration {

// The button's identifier: a constant of the program, the same for every installation, used to
// register and to remove the button.
inline constexpr std::string_view kToolbarButtonId = "{5C2E7A19-4B83-4D6F-9E21-7A0B3C9D4E58}";
// Under HKEY_LOCAL_MACHINE.
inline constexpr std::string_view kToolbarButtonKey =
    "Software\\Microsoft\\Internet Explorer\\Extensions\\{5C2E7A19-4B83-4D6F-9E21-7A0B3C9D4E58}";
// Internet Explorer's published identifier for a toolbar button that runs a program.
inline constexpr std::string_view kRunProgramButtonClsid = "{1FBA04EE-3024-11D2-8F1F-0000F87ABD16}";
inline constexpr std::string_view kButtonText = "Tovanel";
inline constexpr std::string_view kIconFileName = "tovan.ico";

inline constexpr std::string_view kIconMissingText = "文件tovan.ico没有找到，你需要重新安装本软件";
inline constexpr std::string_view kButtonRegisteredText = "请关闭IE浏览器后再打开使设置生效. ";
inline constexpr std::string_view kRemoveButtonQuestion =
    "确认要从IE工具栏中移除本按纽吗？这样启动程序不方便。";
inline constexpr std::string_view kButtonRemovedText = "请关闭IE浏览器后再打开使设置生效";
inline constexpr std::string_view kAdministratorNeededText =
    "需要管理员权限才能更改IE工具栏按钮，请以管理员身份运行本程序后再试。";

class IeToolbarButton {
 public:
  // `executable_path` is the running executable's full path, `program_folder` its folder ending
  // in "\". `key` is the button's key under HKEY_LOCAL_MACHINE (tests put it elsewhere).
  IeToolbarButton(std::string executable_path, std::string program_folder,
                  EditableRegistry& registry, FileSystemPort& file_system,
                  MessageBoxPort& message_box, std::string key = std::string(kToolbarButtonKey));

  // The start-up step: whether the check box shows ticked, i.e. whether the button's key
  // exists, opened read-only. Changes nothing and shows nothing.
  bool StartUp() { return Registered(); }

  // The user ticked (`ticked`) or cleared the box. Ticking registers the button (when the icon
  // file is there) and says so; clearing asks first and then removes it. Answers whether the
  // box shows ticked afterwards: whether the button is registered now. So a registration that
  // was refused, or a removal the user cancelled, leaves the box as the registry is.
  bool Click(bool ticked);

  // Writes the button's key with its six values, in the order Internet Explorer documents them.
  EditableRegistry::Change Register();
  EditableRegistry::Change Remove();
  bool Registered();

 private:
  // Tells the user why the registry refused a change.
  void ReportRefusal(EditableRegistry::Change change);

  std::string executable_path_;
  std::string program_folder_;
  EditableRegistry& registry_;
  FileSystemPort& file_system_;
  MessageBoxPort& message_box_;
  std::string key_;
};

}  // namespace tovanel::integration
