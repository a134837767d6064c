#include "app/program_win.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <ole2.h>

#include <chrono>

#include "app/about_page_win.h"
#include "app/application_window_win.h"
#include "app/integration_features_win.h"
#include "app/label_list_dialog_win.h"
#include "app/page_link_reader_win.h"
#include "app/shell_open_win.h"
#include "app/tool_window_win.h"
#include "app/tray_icon_win.h"
#include "base/codepage_win.h"
#include "base/collation_win.h"
#include "base/message_box_win.h"
#include "base/registry_win.h"
#include "engine/engine_win.h"
#include "links/drop_target_win.h"
#include "hotkeys/foreground_port_win.h"
#include "hotkeys/hotkey_port_win.h"
#include "pageturn/desktop_win.h"
#include "settings/file_port_win.h"
#include "settings/key_names_win.h"
#include "settings/program_folder_win.h"

namespace tovanel::app {

namespace {

// The bound that keeps a stalled browser from freezing the program is the engine's per-call limit
// (3 s): the first call that misses it fails, and a failed call ends the turn. The whole turn
// gets a far wider limit only as a backstop, so that a large page read from a slow but answering
// browser (5,000 links take seconds under Wine) still gets its click.
constexpr std::chrono::milliseconds kBrowserWorkLimit{60000};

class EngineWorkLimit final : public BrowserWorkLimit {
 public:
  explicit EngineWorkLimit(engine::WinEngine& engine) : engine_(engine) {}
  void Run(const std::function<void()>& work) override {
    auto budget = engine_.LimitTurn(kBrowserWorkLimit);
    work();
  }

 private:
  engine::WinEngine& engine_;
};

// OLE for the whole run: drag and drop and the browser engine need it on this thread.
class OleSession {
 public:
  OleSession() : ok_(SUCCEEDED(OleInitialize(nullptr))) {}
  ~OleSession() {
    if (ok_) OleUninitialize();
  }
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;

 private:
  bool ok_;
};

}  // namespace

int RunFirstInstance() {
  OleSession ole;
  links::RegisterDragClipboardFormats();
  INITCOMMONCONTROLSEX common_controls{sizeof common_controls,
                                       ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_HOTKEY_CLASS};
  InitCommonControlsEx(&common_controls);
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));

  ApplicationWindow application;
  if (!application.Create(Widen(kApplicationTitle), icon)) return 1;
  hotkeys::WinHotKeyPort hotkey_port(application.hwnd());
  hotkeys::WinForegroundPort foreground;

  WinCodePage code_page;
  WinCollation collation;
  WinMessageBox message_box;
  WinDesktop desktop;
  engine::WinEngine engine;
  EngineWorkLimit browser_work(engine);
  WinRegistry registry;
  WinFilePort files;
  WinKeyNames key_names;
  WinLabelListDialogHost label_list_dialog;
  WinShellOpen shell;
  // Before the window, so that it outlives the tool window that waits for its reads.
  WinPageLinkReader page_links;
  page_links.Create();  // without it the similar-link watch finds nothing

  TrayIcon tray(code_page);
  if (!tray.Create()) return 1;
  WinToolWindow window(application, icon);
  AboutPageFeatures about_page(window, ProgramFolder(), files, code_page);
  IntegrationFeatures integration(window, application, registry, files, code_page, message_box);
  if (!window.Create(ToolWindowServices{window, tray, hotkey_port, message_box, desktop, engine,
                                        registry, files, key_names, code_page, collation,
                                        label_list_dialog, browser_work, ProgramFolder(),
                                        about_page, window, shell, page_links, integration,
                                        integration, foreground}))
    return 1;
  ToolWindow& tool_window = window.tool_window();
  ToolWindowControls& controls = tool_window.controls;

  message_box.SetOwner(window.hwnd());
  label_list_dialog.owner = window.hwnd();
  label_list_dialog.after_each_message = [&window] { window.Sync(); };
  tray.foreground_window = window.hwnd();
  tray.SetMenu({&controls.pause_menu_item, &controls.show_hide_menu_item, nullptr,
                &controls.exit_menu_item});
  tray.on_click = [&tool_window] { tool_window.OnTrayIconClicked(); };
  application.main_window = window.hwnd();
  application.on_minimize = [&tool_window] { tool_window.OnMinimizing(); };
  application.on_restore = [&tool_window] { tool_window.Show(); };
  application.on_close = [&window] { window.Close(); };

  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!window.hwnd() || !IsDialogMessageW(window.hwnd(), &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    window.Sync();
  }
  return int(msg.wParam);
}

}  // namespace tovanel::app
