#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/hotkey_mapping.h"
#include "app/label_list_editor.h"
#include "app/page_turn_mapping.h"
#include "app/tool_window_controls.h"
#include "app/tool_window_layout.h"
#include "app/tool_window_ports.h"
#include "base/codepage.h"
#include "base/collation.h"
#include "base/message_box.h"
#include "base/registry.h"
#include "engine/browser_engine.h"
#include "hotkeys/browser_in_front_watch.h"
#include "hotkeys/foreground_port.h"
#include "hotkeys/hotkey_manager.h"
#include "hotkeys/turn_page_hotkeys.h"
#include "links/drop_handler.h"
#include "links/link_export.h"
#include "links/similar_links.h"
#include "pageturn/desktop.h"
#include "pageturn/page_turner.h"
#include "settings/file_port.h"
#include "settings/key_names.h"
#include "settings/settings_store.h"

// The tool window's lifecycle: the one object that owns all state for the whole run. It builds
// the components in its creation steps, handles the showing, folding and closing of the window,
// and connects the controls' events to the features; the Win32 window only draws the controls
// and forwards input to them.
namespace tovanel::app {

inline constexpr std::string_view kWindowCaption = "Tovanel 1.3";
inline constexpr std::string_view kProductLine = "Tovanel 1.3(2008.02.12)";
inline constexpr std::string_view kApplicationTitle = "Tovanel";

// The usage text of the help page.
// clang-format off
inline constexpr std::string_view kHelpText =
    "先在基本页设置下一页与上一页标签(就是网页上下一页链接与上一页链接显示的链接文字)，再设置下一页，"
    "上一页对应的快捷键并打勾，指定好当前所用的浏览器，就可以使用了。设置快捷键时在空框上按下想用的字母键"
    "或组合就可以了。建议下一页快搜索键用a,上一页用s,激活/暂停换页功能热键用Ctrl+Q.正式使用时按绿色的右"
    "箭头下一页，按左箭头上一页，按圆点可以暂停/激活热键(圆点在绿色与灰色时都可以按)。也可以点击windows"
    "状态上的图标来激活与暂停换页热键的使用。还可以使用定义的激活与暂停热键，比如Ctrl+Q. 在图标上按鼠标右"
    "键有菜单显示。什么时候要暂停换页热键功能呢？比如：你定义的下一页热键是a键，如果word程序中也要输入a,"
    "或者在浏览器中输入一个网址，网址中有a，这时a输不进去，你需要用暂停热键，把a输入完毕后，再次激活换页"
    "热键。当你修改换页热键时，也需要先暂停热键。";
// clang-format on

// Everything the tool window reaches outside itself.
struct ToolWindowServices {
  ToolWindowScreen& screen;
  TrayIconPort& tray;
  hotkeys::HotKeyPort& hotkey_port;  // the application's hidden top-level window
  MessageBoxPort& message_box;
  Desktop& desktop;
  engine::Engine& engine;
  Registry& registry;
  FilePort& files;
  const KeyNamePort& key_names;
  const CodePage& code_page;
  const Collation& collation;
  LabelListDialogHost& label_list_dialog;
  BrowserWorkLimit& browser_work;
  std::string program_folder;  // ends in "\"
  AboutPictureSeam& about_picture;
  LinkViewPort& link_view;
  ShellOpenPort& shell;
  PageLinkReader& page_links;
  IeIntegrationSeam& ie_integration;
  UpdaterSeam& updater;
  hotkeys::ForegroundPort& foreground;  // which window is in front, as it changes
};

class ToolWindow {
 public:
  explicit ToolWindow(ToolWindowServices services);
  ~ToolWindow();
  ToolWindow(const ToolWindow&) = delete;
  ToolWindow& operator=(const ToolWindow&) = delete;

  // The creation steps, in order; run once, before the window is ever shown.
  void Create();
  // The platform is about to show the window; the first time, it is placed, the settings panel
  // folds and the update check runs.
  void OnShowing();
  // The window closes (the tray menu's exit or any other close): settings file, updater swap,
  // label lists. Runs once.
  void OnClosing();
  // A minimise (the caption button or the application's) hides the window into the tray.
  void OnMinimizing() { Hide(); }
  // The updater is done: shows a hidden window; a visible one stays as it is.
  void OnUpdaterDone();

  void LoadSettings();
  void SaveSettingsFile();  // the settings file's part of saving
  void SaveLabelLists();    // the label lists' part

  // Show/hide toggle and its two halves.
  void ShowHideToggle();
  void Show();
  void Hide();

  // Handlers of the controls.
  void OnNextPageClicked();
  void OnPreviousPageClicked();
  void OnSettingsClicked();  // the settings panel folds or unfolds
  void OnEditNextLabelsClicked();
  void OnEditPreviousLabelsClicked();
  void OnAddressMustContainChanged();
  void OnKeepExpandedClicked();
  void ShowPage(SettingsPage page) { controls.current_page = page; }
  void OnUpgradeClicked() { services_.updater.StartUpdater(); }
  void OnTrayIconClicked() { ShowHideToggle(); }
  void OnExitClicked() { services_.screen.Close(); }

  // Sets the client height by the bands' rule (ClientHeightFor) for the panel's state now.
  int ClientHeightByRule() const { return ClientHeightFor(controls.settings_panel_visible); }
  void ApplyHeightRule();

  // The link collection. A drop on the top bar: its links join the collected links and the
  // panel shows them.
  void OnDrop(const links::DroppedTexts& dropped);
  // Every navigation the link panel starts: to the chosen browser's window when it has one
  // ("_blank": a new window of that browser), else to a new browser window. A refusal is thrown
  // to the application's general error report.
  void OnPanelNavigate(const std::string& address, const std::string& target_frame);
  // The 2000 ms timer: the hover rule, then the similar-link watch's scan.
  void OnTimerTick(bool pointer_over_window);
  // The hover rule alone: with the panel not fixed open and the settings panel hidden, the
  // window shrinks to the top bar while the pointer is elsewhere and opens while it rests on it.
  void ApplyHoverRule(bool pointer_over_window);
  // One scan of the similar-link watch when it is on: the page's links are read away from this
  // thread (a tick whose read still runs starts none) and applied here when they come.
  void ScanSimilarLinks();
  // The collected links as the panel's "copy all" gives them: a line of text, tab, address each.
  std::string CollectedLinksAsText() const;
  const links::CollectedLinks& collected_links() const { return collected_links_; }
  // tool_window_links_out.cpp. Opens every collected link, in list order, each in a new window
  // (or tab) of the chosen browser, or in a new browser window when that browser has none. More
  // than kOpenAllWithoutAsking links are opened only after the user says yes. Addresses that
  // could not be opened are thrown, after all the others were opened, to the general error report.
  void OpenAllCollectedLinks();
  // Writes the collected links to `path` as a file of `type`, whole or not at all; a failure is
  // told in a message box and leaves a file already there as it was. True when written.
  bool SaveCollectedLinks(const std::string& path, links::LinkFileType type);
  links::DropOptions DropOptionsNow() const;
  links::WatchOptions WatchOptionsNow() const;

  hotkeys::TurnPageShortcuts ConfirmedShortcuts() const;
  int ie_major_version() const { return page_turner_ ? page_turner_->ie_major_version() : 0; }
  pageturn::PageTurner* page_turner() { return page_turner_ ? &*page_turner_ : nullptr; }
  bool first_show_done() const { return !first_show_pending_; }
  const std::string& program_folder() const { return services_.program_folder; }

  ToolWindowControls controls;

 private:
  void AttachHandlers();
  // Whether a top-level window belongs to the browser kind chosen now.
  bool IsChosenBrowser(hotkeys::ForegroundWindow window);
  void TurnPage(TurnDirection direction);

  ToolWindowServices services_;
  SettingsStore settings_store_;
  std::optional<hotkeys::HotKeyManager> hotkey_manager_;
  std::optional<hotkeys::TurnPageHotKeys> turn_hotkeys_;
  std::optional<HotKeyMapping> hotkey_mapping_;
  // Tells the turn keys whether the chosen browser is in front, while that option is ticked.
  std::optional<hotkeys::BrowserInFrontWatch> front_watch_;
  std::optional<pageturn::PageTurner> page_turner_;
  std::optional<PageTurnMapping> page_turn_mapping_;
  // The links collected from drops and the similar-link watch.
  links::CollectedLinks collected_links_;
  bool first_show_pending_ = true;
  bool created_ = false;
  bool closed_ = false;
};

}  // namespace tovanel::app
