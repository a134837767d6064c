#pragma once
#include <cstdint>

#include "app/application_window_win.h"
#include "app/tool_window_ports.h"
#include "app/tool_window_win.h"
#include "base/codepage.h"
#include "base/message_box.h"
#include "base/registry.h"
#include "integration/clock_win.h"
#include "integration/file_system_win.h"
#include "integration/ie_menu_entry.h"
#include "integration/ie_toolbar_button.h"
#include "integration/process_starter_win.h"
#include "integration/updater.h"
#include "settings/file_port.h"

namespace tovanel::app {

// The browser integration joined to the tool window: Internet Explorer's menu entry and toolbar
// button behind their two check boxes, and the updater (the check at the first showing, the
// "升级" label, the swap at exit), which is given the tool window's handle.
class IntegrationFeatures final : public IeIntegrationSeam,
                                  public UpdaterSeam,
                                  public integration::UpdaterHost {
 public:
  // `window` is built but need not be created yet: its controls are reached at the start-up
  // steps, which its creation runs.
  IntegrationFeatures(WinToolWindow& window, ApplicationWindow& application,
                      EditableRegistry& registry, FilePort& files, const CodePage& code_page,
                      MessageBoxPort& message_box);

  // IeIntegrationSeam
  void MenuEntryStartUp() override;
  void ToolbarButtonStartUp() override;
  // UpdaterSeam
  void UpdateCheck() override;
  void StartUpdater() override { updater_.StartUpdater(); }
  void SwapUpdater() override { updater_.SwapWaitingCopy(); }
  // UpdaterHost
  std::uint64_t WindowHandle() override;
  void MinimizeApplication() override;

 private:
  WinToolWindow& window_;
  ApplicationWindow& application_;
  integration::WinFileSystem file_system_;
  integration::WinClock clock_;
  integration::WinProcessStarter processes_;
  integration::IeMenuEntry menu_entry_;
  integration::IeToolbarButton toolbar_button_;
  integration::Updater updater_;
  bool showing_ = false;  // the first showing's update check is running
};

}  // namespace tovanel::app
