#pragma once
#include <string>
#include <string_view>

#include "base/codepage.h"
#include "base/message_box.h"
#include "base/registry.h"
#include "integration/file_system.h"
#include "settings/file_port.h"

// The entry "Tovanel" in Internet Explorer's right-click menu. A per-user menu-extension key
// names a small script page in the program folder; Internet Explorer runs that page when the
// entry is picked, and the page starts the executable (a running copy then takes over through
// the single-instance rule). The check box "网页右键调用" shows whether the key exists.
namespace tovanel::integration {

// Under HKEY_CURRENT_USER; the last component is the text of the menu entry.
inline constexpr std::string_view kMenuEntryKey =
    "SOFTWARE\\Microsoft\\Internet Explorer\\MenuExt\\Tovanel";
inline constexpr std::string_view kScriptPageName = "tovan.htm";

inline constexpr std::string_view kNoticeCaption = "提示";
inline constexpr std::string_view kWarningCaption = "警告";
inline constexpr std::string_view kMenuEntryChangedText =
    "操作成功，但是您必须关闭浏览器所有窗口后再打开浏览器才能生效。";
// "Failed; please retry, or ask for help on the author's web site", naming the maker's site.
std::string OperationFailedText();

// Every backslash doubled, nothing else changed: the form Internet Explorer is given the
// script page's path in, and the script its executable's path. On characters, not bytes: a
// double-byte character of the ANSI code page whose second byte is 0x5C stays whole.
std::string DoubledBackslashes(std::string_view path);

// The script page for the executable: four lines, each ending in CR LF,
//   <script>
//   ShellApp = new ActiveXObject("Shell.Application");
//   ShellApp.ShellExecute("<the executable path, backslashes doubled>");
//   </script>
// in the ANSI code page when the path converts to it exactly; otherwise as UTF-8 behind the
// byte order mark, with a first line declaring the charset (see file_encoding.h).
std::string ScriptPageBytes(std::string_view executable_path, const CodePage& code_page);

class IeMenuEntry {
 public:
  // `executable_path` is the running executable's full path, `program_folder` its folder ending
  // in "\". `key` is the menu key under HKEY_CURRENT_USER (tests put it elsewhere).
  IeMenuEntry(std::string executable_path, std::string program_folder, EditableRegistry& registry,
              FilePort& files, FileSystemPort& file_system, const CodePage& code_page,
              MessageBoxPort& message_box, std::string key = std::string(kMenuEntryKey));

  // The start-up step, after the settings are read: writes the script page when it is missing,
  // fills in the key's default value when the key exists without one (a value naming another
  // folder stays), and answers whether the check box shows ticked: whether the key exists.
  // Shows nothing; the caller sets the box without running its click handler.
  bool StartUp();

  // The user ticked (`ticked`) or cleared the box: the key is added (its default value naming
  // the script page, which is written anew) or deleted with its subkeys, and the outcome is
  // reported in a message box. Answers whether the box shows ticked afterwards: whether the key
  // exists now, so a change that failed leaves the box as the registry is.
  bool Click(bool ticked);

  // (Re)writes the script page in the program folder; false when it could not be written.
  bool WriteScriptPage();

  // The key's default value: the script page's path, backslashes doubled.
  std::string MenuValue() const;

 private:
  std::string executable_path_;
  std::string program_folder_;
  EditableRegistry& registry_;
  FilePort& files_;
  FileSystemPort& file_system_;
  const CodePage& code_page_;
  MessageBoxPort& message_box_;
  std::string key_;
};

}  // namespace tovanel::integration
