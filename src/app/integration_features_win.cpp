#include "app/integration_features_win.h"

#include <windows.h>

#include "app/option_box.h"
#include "settings/program_folder_win.h"

namespace tovanel::app {

IntegrationFeatures::IntegrationFeatures(WinToolWindow& window, ApplicationWindow& application,
                                         EditableRegistry& registry, FilePort& files,
                                         const CodePage& code_page, MessageBoxPort& message_box)
    : window_(window),
      application_(application),
      menu_entry_(ExecutablePath(), ProgramFolder(), registry, files, file_system_, code_page,
                  message_box),
      toolbar_button_(ExecutablePath(), ProgramFolder(), registry, file_system_, message_box),
      updater_(ProgramFolder(), file_system_, files, clock_, processes_, message_box, *this) {}

void IntegrationFeatures::MenuEntryStartUp() {
  ConnectOptionBox(window_.tool_window().controls.ie_menu_entry_check, menu_entry_.StartUp(),
                   [this](bool ticked) { return menu_entry_.Click(ticked); });
}

void IntegrationFeatures::ToolbarButtonStartUp() {
  ConnectOptionBox(window_.tool_window().controls.ie_toolbar_button_check,
                   toolbar_button_.StartUp(),
                   [this](bool ticked) { return toolbar_button_.Click(ticked); });
}

std::uint64_t IntegrationFeatures::WindowHandle() {
  return reinterpret_cast<std::uintptr_t>(window_.hwnd());
}

void IntegrationFeatures::MinimizeApplication() {
  // Posted, not sent: the first showing's check runs while the window is being shown, and the
  // window goes to the tray only once that showing is over.
  PostMessageW(application_.hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

}  // namespace tovanel::app
