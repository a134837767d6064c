#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/controls.h"
#include "app/form_ports.h"
#include "app/item_form.h"
#include "base/codepage.h"
#include "base/collation.h"
#include "base/message_box.h"
#include "base/registry.h"
#include "engine/browser_engine.h"
#include "hotkeys/hotkey_manager.h"
#include "hotkeys/turn_page_hotkeys.h"
#include "pageturn/desktop.h"
#include "pageturn/page_turner.h"
#include "settings/file_port.h"
#include "settings/key_names.h"
#include "settings/settings_store.h"

// The tool window: the one object that owns all state for the whole run. Every feature is a
// handler named after its control and event; the Win32 window only draws the controls below
// and forwards input to these handlers.
namespace tovanel::app {

inline constexpr std::string_view kWindowCaption = "Tovanel 1.3";
inline constexpr std::string_view kProductLine = "Tovanel 1.3(2008.02.12)";
inline constexpr std::string_view kApplicationTitle = "Tovanel";

// The three bands at 96 DPI: the top bar, the settings panel and the link panel.
inline constexpr int kClientWidth = 194;
inline constexpr int kTopBarHeight = 36;
inline constexpr int kSettingsPanelHeight = 205;
inline constexpr int kLinkPanelHeight = 150;
inline constexpr int kPlacementMargin = 20;  // from the screen's right and top edges

// The usage text of the help page.
inline constexpr std::string_view kHelpText =
    "先在基本页设置下一页与上一页标签(就是网页上下一页链接与上一页链接显示的链接文字)，再设置下一页，"
    "上一页对应的快捷键并打勾，指定好当前所用的浏览器，就可以使用了。设置快捷键时在空框上按下想用的字母键"
    "或组合就可以了。建议下一页快搜索键用a,上一页用s,激活/暂停换页功能热键用Ctrl+Q.正式使用时按绿色的右"
    "箭头下一页，按左箭头上一页，按圆点可以暂停/激活热键(圆点在绿色与灰色时都可以按)。也可以点击windows"
    "状态上的图标来激活与暂停换页热键的使用。还可以使用定义的激活与暂停热键，比如Ctrl+Q. 在图标上按鼠标右"
    "键有菜单显示。什么时候要暂停换页热键功能呢？比如：你定义的下一页热键是a键，如果word程序中也要输入a,"
    "或者在浏览器中输入一个网址，网址中有a，这时a输不进去，你需要用暂停热键，把a输入完毕后，再次激活换页"
    "热键。当你修改换页热键时，也需要先暂停热键。";

// The pages of the settings panel, in the page control's order.
enum class SettingsPage { kBasic = 0, kAdvanced = 1, kAbout = 2, kHelp = 3 };

// Everything the form reaches outside itself.
struct TfrmTurnPageServices {
  FormWindowPort& window;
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
  ItemDialogHost& item_dialog;
  BrowserWorkLimit& browser_work;
  std::string program_folder;  // ends in "\"
  AboutPictureSeam& about_picture;
  LinkViewsSeam& link_views;
  DropTargetSeam& drop_target;
  IeIntegrationSeam& ie_integration;
  UpdaterSeam& updater;
};

class TfrmTurnPage {
 public:
  explicit TfrmTurnPage(TfrmTurnPageServices services);
  ~TfrmTurnPage();
  TfrmTurnPage(const TfrmTurnPage&) = delete;
  TfrmTurnPage& operator=(const TfrmTurnPage&) = delete;

  // The creation steps, in order; run once, before the window is ever shown.
  void FormCreate();
  // The platform is about to show the window; the first time, it is placed, the settings panel
  // folds and the update check runs.
  void FormShow();
  // The window closes (the tray menu's exit or any other close): settings file, updater swap,
  // label lists. Runs once.
  void FormClose();
  // A minimise (the caption button or the application's) hides the window into the tray.
  void FormMinimize() { Hide(); }

  void LoadSettings();
  void SaveSettingsFile();  // the settings file's part of saving
  void SaveLabelLists();    // the label lists' part

  // Show/hide toggle and its two halves.
  void ShowHideToggle();
  void Show();
  void Hide();

  // Window message 2025: shows a hidden window; a visible one stays as it is.
  void WMShowAfterUpdate();
  static constexpr unsigned kUpdaterDoneMessage = 2025;
  // Window message 2024 (sent by a second start) gets the platform's default answer.
  static constexpr unsigned kSecondStartMessage = 2024;

  // Handlers.
  void SpeedButton1Click();  // next page
  void SpeedButton2Click();  // previous page
  void SpeedButton3Click();  // settings panel shown/hidden
  void SpeedButton5Click();  // edit cb1's list
  void SpeedButton6Click();  // edit cb2's list
  void Edit1Change();
  void fixchkClick();
  void ShowPage(SettingsPage page) { current_page = page; }
  void Label11Click() { services_.updater.StartUpdater(); }
  void TrayIcon1Click() { ShowHideToggle(); }
  void N2Click() { services_.window.Close(); }

  // The client height by the three bands' rule: top bar, settings panel when shown, link panel.
  int ClientHeightByRule() const;
  void ApplyHeightRule();

  Shortcut NextShortcut() const { return turn_hotkeys_ ? turn_hotkeys_->NextShortcut() : 0; }
  Shortcut PrevShortcut() const { return turn_hotkeys_ ? turn_hotkeys_->PrevShortcut() : 0; }
  Shortcut PauseShortcut() const { return turn_hotkeys_ ? turn_hotkeys_->PauseShortcut() : 0; }
  int IEMajorVersion() const { return page_turner_ ? page_turner_->ie_major_version() : 0; }
  pageturn::PageTurner* page_turner() { return page_turner_ ? &*page_turner_ : nullptr; }
  bool first_show_done() const { return !first_show_pending_; }
  const std::string& program_folder() const { return services_.program_folder; }

  // Top bar Panel1.
  ui::Button SpeedButton1, SpeedButton2, SpeedButton4, SpeedButton3;
  // Settings panel mainPanel: shown until the first showing folds it.
  bool mainPanel_visible = true;
  SettingsPage current_page = SettingsPage::kBasic;
  // Header row Panel6.
  ui::Button Label13, Label14, Label12, Label15, Label11;
  // Page 1, basic.
  ui::ComboBox cb1, cb2;
  ui::Button SpeedButton5, SpeedButton6;
  ui::HotKeyField HotKey11, HotKey22, HotKey33;
  ui::Button spkey;
  ui::ComboBox cbie;
  ui::CheckBox menuchk, toolchk, chkframe;
  ui::ComboBox cbframe;
  // Page 2, advanced.
  ui::Edit Edit1, Edit2, Edit3, Edit4;
  ui::CheckBox fixchk, keepchk, findchk;
  ui::Button Label19;
  // Page 3, about.
  std::string softLabel;
  // Tray menu.
  ui::MenuItem N1, N4, N2;

  std::vector<std::string> LinkURLs, LinkTexts;

 private:
  void SetUpControls();
  void TurnPage(TurnDirection direction);

  TfrmTurnPageServices services_;
  SettingsStore settings_store_;
  std::optional<hotkeys::HotKeyManager> HotKeyManager1;
  std::optional<hotkeys::TurnPageHotKeys> turn_hotkeys_;
  std::optional<pageturn::PageTurner> page_turner_;
  bool first_show_pending_ = true;
  bool created_ = false;
  bool closed_ = false;
};

}  // namespace tovanel::app
