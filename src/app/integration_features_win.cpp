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

void IntegrationFeatures::UpdateCheck() {
  showing_ = true;
  updater_.UpdateCheck();
  showing_ = false;
}

void IntegrationFeatures::MinimizeApplication() {
  // The first showing's check runs while the window is being shown: the minimise is posted, so
  // that the window goes to the tray once that showing is over (under Wine a hide made inside
  // it is undone by the rest of the showing). Otherwise it happens now, before the updater
  // starts: the updater's message 2025, sent to show the window again, is answered before
  // posted messages, and must not find a minimise still waiting behind it.
  if (showing_)
    PostMessageW(application_.hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  else
    SendMessageW(application_.hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

}  // namespace tovanel::app
