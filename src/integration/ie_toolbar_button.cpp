/*
 * Registers Internet Explorer's machine-wide toolbar button under HKEY_LOCAL_MACHINE and removes
 * it again, with message boxes telling the user what happened. Click checks the icon file before
 * writing and asks for confirmation before removing. Every path through it ends by reading the key
 * again, so the returned tick state follows the registry, not the attempt.
 */
#include "integration/ie_toolbar_button.h"

#include <utility>

#include "integration/ie_menu_entry.h"

namespace tovanel::integration {

namespace {
constexpr auto kLocalMachine = Registry::Root::kLocalMachine;
using Change = EditableRegistry::Change;
}  // namespace

IeToolbarButton::IeToolbarButton(std::string executable_path, std::string program_folder,
                                 EditableRegistry& registry, FileSystemPort& file_system,
                                 MessageBoxPort& message_box, std::string key)
    : executable_path_(std::move(executable_path)),
      program_folder_(std::move(program_folder)),
      registry_(registry),
      file_system_(file_system),
      message_box_(message_box),
      key_(std::move(key)) {}

bool IeToolbarButton::Registered() {
  return registry_.KeyExists(kLocalMachine, key_);
}

Change IeToolbarButton::Register() {
  // The icon path is built from the program folder, so the file checked in Click is the one
  // registered.
  const std::string icon = program_folder_ + std::string(kIconFileName);
  const EditableRegistry::NamedString values[] = {
      {"Default Visible", "Yes"},
      {"ButtonText", kButtonText},
      {"HotIcon", icon},
      {"Icon", icon},
      {"CLSID", kRunProgramButtonClsid},
      {"Exec", executable_path_},  // as the system gives it: no quotes, no escaping
  };
  return registry_.WriteStrings(kLocalMachine, key_, values);
}

Change IeToolbarButton::Remove() {
  return registry_.DeleteTree(kLocalMachine, key_);
}

void IeToolbarButton::ReportRefusal(Change change) {
  // Access denied gets the administrator hint; every other failure gets the generic text naming
  // the maker's site.
  const std::string text = change == Change::kAccessDenied ? std::string(kAdministratorNeededText)
                                                           : OperationFailedText();
  message_box_.Show(text, kNoticeCaption, MessageBoxPort::Buttons::kOk,
                    MessageBoxPort::Icon::kNone);
}

bool IeToolbarButton::Click(bool ticked) {
  auto notice = [&](std::string_view text) {
    message_box_.Show(text, kNoticeCaption, MessageBoxPort::Buttons::kOk,
                      MessageBoxPort::Icon::kNone);
  };
  if (ticked) {
    // Without the icon file nothing is written; the box falls back to the key's current state.
    if (!file_system_.FileExists(program_folder_ + std::string(kIconFileName))) {
      notice(kIconMissingText);
      return Registered();
    }
    // Checked first so a failed write deletes only a key this call created, never an existing
    // registration.
    const bool existed = Registered();
    if (Change change = Register(); change != Change::kDone) {
      // A key left half written would give Internet Explorer a button that does nothing.
      if (!existed) Remove();
      ReportRefusal(change);
    } else {
      notice(kButtonRegisteredText);
    }
    return Registered();
  }
  // Cancel leaves the key untouched and answers its present state.
  if (message_box_.Show(kRemoveButtonQuestion, kWarningCaption, MessageBoxPort::Buttons::kOkCancel,
                        MessageBoxPort::Icon::kWarning) == MessageBoxPort::Answer::kCancel)
    return Registered();
  // A key that is already gone is what the user asked for.
  if (Change change = Remove(); change == Change::kDone || change == Change::kMissing)
    notice(kButtonRemovedText);
  else
    ReportRefusal(change);
  return Registered();
}

}  // namespace tovanel::integration
