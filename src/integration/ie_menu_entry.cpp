/*
 * Builds and keeps Internet Explorer's per-user menu entry: a registry key whose default value
 * names a script page in the program folder, and that page, which starts the executable. StartUp
 * quietly writes a missing page and fills an empty value. Click adds or deletes the key, reports
 * through a message box, and answers from the registry rather than from the attempted change.
 * Paths have their backslashes doubled before they go into the key or the script.
 */
#include "integration/ie_menu_entry.h"

#include <utility>

#include "base/file_encoding.h"
#include "integration/addresses.h"

namespace tovanel::integration {

namespace {
constexpr auto kCurrentUser = Registry::Root::kCurrentUser;
}  // namespace

std::string OperationFailedText() {
  return "操作失败，请重试或者到作者网站" + std::string(kMakerHomePage) + "提问求助。";
}

std::string DoubledBackslashes(std::string_view path) {
  std::string doubled;
  doubled.reserve(path.size() + 8);
  for (char c : path) {
    doubled += c;
    // Works byte by byte: C:\a\b becomes C:\\a\\b.
    if (c == '\\') doubled += c;
  }
  return doubled;
}

std::string ScriptPageBytes(std::string_view executable_path, const CodePage& code_page) {
  // The path is doubled while it is UTF-8, where a backslash byte is always a backslash.
  const std::string doubled[] = {DoubledBackslashes(executable_path)};
  // EncodeFileTexts gives one encoding for the texts it is handed; texts[0] below is this path in
  // that encoding.
  EncodedTexts encoded = EncodeFileTexts(doubled, code_page);
  std::string bytes(FilePreamble(encoded.encoding));
  // Only the UTF-8 form needs a charset line; an empty declaration adds nothing.
  if (std::string_view declaration = HtmlCharsetDeclaration(encoded.encoding);
      !declaration.empty()) {
    bytes += declaration;
    bytes += "\r\n";
  }
  bytes += "<script>\r\n";
  bytes += "ShellApp = new ActiveXObject(\"Shell.Application\");\r\n";
  bytes += "ShellApp.ShellExecute(\"" + encoded.texts[0] + "\");\r\n";
  bytes += "</script>\r\n";
  return bytes;
}

IeMenuEntry::IeMenuEntry(std::string executable_path, std::string program_folder,
                         EditableRegistry& registry, FilePort& files, FileSystemPort& file_system,
                         const CodePage& code_page, MessageBoxPort& message_box, std::string key)
    : executable_path_(std::move(executable_path)),
      program_folder_(std::move(program_folder)),
      registry_(registry),
      files_(files),
      file_system_(file_system),
      code_page_(code_page),
      message_box_(message_box),
      key_(std::move(key)) {}

std::string IeMenuEntry::MenuValue() const {
  return DoubledBackslashes(program_folder_ + std::string(kScriptPageName));
}

bool IeMenuEntry::WriteScriptPage() {
  return files_.WriteAllAtomically(program_folder_ + std::string(kScriptPageName),
                                   ScriptPageBytes(executable_path_, code_page_));
}

bool IeMenuEntry::StartUp() {
  // Only a missing page is written, and its result is ignored, so a read-only folder does not stop
  // start-up.
  if (!file_system_.FileExists(program_folder_ + std::string(kScriptPageName))) WriteScriptPage();
  Registry::StringRead read = registry_.ReadString(kCurrentUser, key_, "");
  // When the key cannot be opened the box shows cleared and nothing is written.
  if (!read.key_opened) return false;
  // Both a missing and an empty default value are filled; any other value is left alone.
  if (!read.value || read.value->empty()) {
    // A failure here changes nothing the user sees: the key exists, so the box shows ticked.
    const std::string value = MenuValue();
    const EditableRegistry::NamedString values[] = {{"", value}};
    registry_.WriteStrings(kCurrentUser, key_, values);
  }
  return true;
}

bool IeMenuEntry::Click(bool ticked) {
  bool done;
  if (ticked) {
    const std::string value = MenuValue();
    const EditableRegistry::NamedString values[] = {{"", value}};
    // Read before writing, so a failure below deletes only a key this call created.
    const bool existed = registry_.KeyExists(kCurrentUser, key_);
    done = registry_.WriteStrings(kCurrentUser, key_, values) == EditableRegistry::Change::kDone;
    // A key created without its value would make an entry that does nothing.
    if (!done && !existed) registry_.DeleteTree(kCurrentUser, key_);
    // A script page that cannot be written (a read-only folder) does not undo the entry.
    if (done) WriteScriptPage();
  } else {
    done = registry_.DeleteTree(kCurrentUser, key_) == EditableRegistry::Change::kDone;
  }
  message_box_.Show(done ? std::string(kMenuEntryChangedText) : OperationFailedText(),
                    kNoticeCaption, MessageBoxPort::Buttons::kOk, MessageBoxPort::Icon::kNone);
  // Reads the key again so the box matches the registry even after a failed write or delete.
  return registry_.KeyExists(kCurrentUser, key_);
}

}  // namespace tovanel::integration
