/*
 * Runs the tool window's logic on the control models. The constructor gives the models their
 * captions, hints and handlers. FormCreate brings up the tray icon, the hotkeys, the page turner
 * and the drop target, and loads the stored settings; FormClose saves them. Page-turner work goes
 * through browser_work rather than running inline. The window height follows one rule: top bar,
 * plus the settings panel when shown, plus the link panel.
 */
#include "app/frm_turnpage.h"

#include "pageturn/browser_kinds.h"
#include "pageturn/ie_version.h"
#include "settings/shortcut_text.h"

namespace tovanel::app {

// The four combos share the injected collation. settings_store_ reads services_ after it has been
// moved in, which relies on services_ being declared before settings_store_.
TfrmTurnPage::TfrmTurnPage(TfrmTurnPageServices services)
    : cb1(services.collation),
      cb2(services.collation),
      cbie(services.collation),
      cbframe(services.collation),
      services_(std::move(services)),
      settings_store_(services_.program_folder, services_.files, services_.code_page) {
  SetUpControls();
}

TfrmTurnPage::~TfrmTurnPage() {
  // Closing ends the application: the collected links go, the drop target is revoked, the tray
  // icon leaves the notification area and every hotkey is unregistered.
  LinkURLs.clear();
  LinkTexts.clear();
  // Only a created window registered the drop target and added the tray icon, so only it revokes
  // and removes them.
  if (created_) {
    services_.drop_target.Revoke();
    services_.tray.RemoveIcon();
  }
  // The page turner and the hotkey wrapper are destroyed before HotKeyManager1, which
  // turn_hotkeys_ was built on.
  page_turner_.reset();
  turn_hotkeys_.reset();
  HotKeyManager1.reset();
}

void TfrmTurnPage::SetUpControls() {
  SpeedButton1.hint = "下一页";
  SpeedButton2.hint = "上一页";
  SpeedButton3.hint = "软件详细设置";
  SpeedButton1.on_click.Attach([this] { SpeedButton1Click(); });
  SpeedButton2.on_click.Attach([this] { SpeedButton2Click(); });
  SpeedButton3.on_click.Attach([this] { SpeedButton3Click(); });

  Label13.hint = "基本设置";
  Label14.hint = "高级设置";
  Label12.hint = "使用帮助";
  Label15.hint = "关于软件";
  Label11.hint = "升级到最新版本";
  // Each header label switches the settings page, and Label19 leads to the help page as well.
  Label13.on_click.Attach([this] { ShowPage(SettingsPage::kBasic); });
  Label14.on_click.Attach([this] { ShowPage(SettingsPage::kAdvanced); });
  Label12.on_click.Attach([this] { ShowPage(SettingsPage::kHelp); });
  Label15.on_click.Attach([this] { ShowPage(SettingsPage::kAbout); });
  Label11.on_click.Attach([this] { Label11Click(); });

  cb1.hint = "下一页链接上显示的文字";
  cb2.hint = "上一页链接上显示的文字";
  SpeedButton5.hint = SpeedButton6.hint = "编辑与维护下拉列表";
  SpeedButton5.on_click.Attach([this] { SpeedButton5Click(); });
  SpeedButton6.on_click.Attach([this] { SpeedButton6Click(); });
  HotKey11.hint = "请在键盘按组合键，如a,Ctrl,Alt及其它任意键,修改时请先暂停热键";
  HotKey22.hint = "请在键盘按组合键，如s,Ctrl,Alt及其它任意键,修改时请先暂停热键";
  HotKey33.hint = "建议使用ctrl+Q组合来暂停与激活换页热键";
  cbie.hint = "默认浏览器";
  // cbie's items are the browser kinds' captions; LoadSettings later selects the stored one by
  // index.
  cbie.SetItems(pageturn::BrowserKindCaptions());
  menuchk.caption = "网页右键调用";
  menuchk.hint = "是否可以通过网页右键来调用本程序";
  toolchk.caption = "IE工具栏显示";
  toolchk.hint = "是否在IE工具栏显示图标";
  // Both options work through Internet Explorer's registry keys; until that integration is
  // part of the program they are shown but cannot be changed.
  menuchk.enabled = toolchk.enabled = false;
  chkframe.caption = "启用框架";
  chkframe.hint = "启用框架,用于某些某页";
  cbframe.hint = "选择框架";
  cbframe.enabled = false;

  Edit1.hint = "链接的网址必须包含的文字";
  Edit2.hint = "链接的网址不能包含的文字";
  Edit3.hint = "链接的文字必须包含的文字";
  Edit4.hint = "链接的文字不能包含的文字";
  // Only Edit1 gets a change handler, because it alone decides whether findchk and keepchk can be
  // used.
  Edit1.on_change.Attach([this] { Edit1Change(); });
  fixchk.caption = "固定展开";
  fixchk.hint = "将页面链接面板固定显示";
  fixchk.on_click.Attach([this] { fixchkClick(); });
  keepchk.caption = "保留历史";
  keepchk.hint = "寻找相似链接的过程中是否保留历史链接";
  findchk.caption = "寻找相似的链接";
  findchk.hint = "按网址包含的文字寻找浏览器页面上相似的链接";
  // Finding similar links needs an address filter: disabled until Edit1 holds text.
  findchk.enabled = keepchk.enabled = false;
  Label19.hint = "查看使用帮助";
  Label19.on_click.Attach([this] { ShowPage(SettingsPage::kHelp); });

  N4.caption = "显示/隐藏主界面";
  N4.on_click.Attach([this] { ShowHideToggle(); });
  N2.caption = "退出程序";
  N2.on_click.Attach([this] { N2Click(); });
}

void TfrmTurnPage::FormCreate() {
  // A second call does nothing, and FormClose does nothing until this has run.
  if (created_) return;
  created_ = true;
  // 1. The components: the tray icon joins the notification area, the hotkey component attaches
  //    itself to the application's top-level window.
  services_.tray.SetHint(hotkeys::kStartTrayHint);
  services_.tray.AddIcon();
  // HotKeyManager1 must exist before turn_hotkeys_, which is given a reference to it.
  HotKeyManager1.emplace(services_.hotkey_port);
  turn_hotkeys_.emplace(
      hotkeys::TurnPageHotKeyControls{HotKey11, HotKey22, HotKey33, spkey, SpeedButton4, N1},
      hotkeys::TurnPageHotKeyServices{
          *HotKeyManager1, services_.message_box, services_.tray,
          [this](TurnDirection direction) { TurnPage(direction); },
          [this](std::string_view text) { return ParseShortcut(text, services_.key_names); }});
  // 2. The About page keeps its designed picture.
  services_.about_picture.KeepDesignedPicture();
  // 3., 4.
  current_page = SettingsPage::kBasic;
  // LoadSettings comes after the hotkey wrapper exists, because it registers the stored shortcuts
  // through it.
  softLabel = kProductLine;
  // 5.
  LoadSettings();
  // 6. The installed Internet Explorer's version decides how its windows are searched.
  page_turner_.emplace(services_.desktop, services_.engine,
                       pageturn::ProbeIeMajorVersion(services_.registry),
                       pageturn::PageTurnControls{cb1, cb2, cbie, chkframe, cbframe});
  // The frame box's handlers are attached only now that page_turner_ exists, because they
  // dereference it; each runs its work through browser_work.
  chkframe.on_click.Attach(
      [this] { services_.browser_work.Run([this] { page_turner_->chkframeClick(); }); });
  cbframe.on_change.Attach(
      [this] { services_.browser_work.Run([this] { page_turner_->cbframeChange(); }); });
  // 7.
  LinkURLs.clear();
  LinkTexts.clear();
  // 8. - 11.
  services_.link_views.OpenBlankPages();
  services_.drop_target.Register();
  services_.ie_integration.MenuEntryStartUp();
  services_.ie_integration.ToolbarButtonStartUp();
}

void TfrmTurnPage::LoadSettings() {
  // SetItems and then SetSorted(true) sort the stored lists with the collation; both reset the
  // selection to -1.
  StoredSettings stored = settings_store_.Load();
  cb1.SetItems(std::move(stored.next_labels.items));
  cb1.SetSorted(true);
  cb2.SetItems(std::move(stored.prev_labels.items));
  cb2.SetSorted(true);
  // The filters first: Edit1's change handling decides whether findchk and keepchk are
  // enabled before their stored ticks are applied.
  Edit1.SetText(std::move(stored.address_must_contain));
  Edit2.SetText(std::move(stored.address_must_not_contain));
  Edit3.SetText(std::move(stored.text_must_contain));
  Edit4.SetText(std::move(stored.text_must_not_contain));
  // Set without their click handlers: loading is no user's click (and must not resize).
  fixchk.on_click.Quietly([&] { fixchk.SetChecked(stored.keep_expanded); });
  keepchk.on_click.Quietly([&] { keepchk.SetChecked(stored.keep_history); });
  findchk.on_click.Quietly([&] { findchk.SetChecked(stored.find_similar); });
  services_.about_picture.ShowStoredPicture(stored.picture_path);
  turn_hotkeys_->RegisterStoredShortcuts(stored.next_hotkey, stored.prev_hotkey,
                                         stored.pause_hotkey);
  // The browser is selected without raising on_change; a stored index outside the list leaves
  // nothing selected.
  cbie.Select(stored.browser_index, /*notify=*/false);
  cb1.SetText(std::move(stored.next_label));
  cb2.SetText(std::move(stored.prev_label));
}

void TfrmTurnPage::SaveSettingsFile() {
  // A fresh record is filled from the models. The label lists are not part of it and go through
  // SaveLabelLists.
  StoredSettings s;
  s.next_label = cb1.text();
  s.prev_label = cb2.text();
  s.next_hotkey = FormatShortcut(NextShortcut(), services_.key_names);
  s.prev_hotkey = FormatShortcut(PrevShortcut(), services_.key_names);
  s.pause_hotkey = FormatShortcut(PauseShortcut(), services_.key_names);
  // -1 is saved when no browser is selected.
  s.browser_index = cbie.selected();
  s.address_must_contain = Edit1.text();
  s.address_must_not_contain = Edit2.text();
  s.text_must_contain = Edit3.text();
  s.text_must_not_contain = Edit4.text();
  s.keep_expanded = fixchk.checked();
  s.keep_history = keepchk.checked();
  s.find_similar = findchk.checked();
  settings_store_.SaveSettingsFile(s);  // a failure is silent
}

void TfrmTurnPage::SaveLabelLists() { settings_store_.SaveLabelLists(cb1.items(), cb2.items()); }

void TfrmTurnPage::FormClose() {
  // Runs only once, and only after FormCreate. The settings file is written before the updater
  // swap, and the label lists after it.
  if (closed_ || !created_) return;
  closed_ = true;
  SaveSettingsFile();
  services_.updater.SwapUpdater();
  SaveLabelLists();
}

void TfrmTurnPage::FormShow() {
  // Only the first show places the window, at the screen's top right with a scaled margin from
  // both edges. For example, with the screen's right edge at 1920, a margin of 10 and a frame
  // width of 200, the left edge lands at 1710.
  if (!first_show_pending_) return;
  first_show_pending_ = false;
  FormWindowPort& window = services_.window;
  ScreenRect screen = window.Screen(), frame = window.Bounds();
  int margin = window.Scale(kPlacementMargin);
  window.MoveTo(screen.right - margin - frame.width(), screen.top + margin);
  // The settings panel was open until now, so this toggle folds it and re-applies the height rule.
  SpeedButton3Click();  // folds the settings panel that stood open until now
  services_.updater.UpdateCheck();
}

int TfrmTurnPage::ClientHeightByRule() const {
  // Design-pixel heights: with the settings panel hidden, the client is just the top bar plus the
  // link panel.
  return kTopBarHeight + (mainPanel_visible ? kSettingsPanelHeight : 0) + kLinkPanelHeight;
}

void TfrmTurnPage::ApplyHeightRule() { services_.window.SetClientHeight(ClientHeightByRule()); }

void TfrmTurnPage::SpeedButton3Click() {
  mainPanel_visible = !mainPanel_visible;
  ApplyHeightRule();
  FormWindowPort& window = services_.window;
  ScreenRect frame = window.Bounds(), screen = window.Screen();
  // A frame that reaches below the screen is moved up by the overflow; a bottom of 1100 on a
  // screen ending at 1080 moves it 20 up.
  if (frame.bottom > screen.bottom) window.MoveTo(frame.left, frame.top - (frame.bottom - screen.bottom));
}

void TfrmTurnPage::ShowHideToggle() {
  if (services_.window.IsVisible()) Hide();
  else Show();
}

void TfrmTurnPage::Show() {
  // The application window is shown before the form and hidden after it, and a minimised form is
  // restored so that it really appears.
  services_.window.ShowApplicationWindow();
  services_.window.ShowWindow();
  if (services_.window.IsMinimized()) services_.window.RestoreWindow();
}

void TfrmTurnPage::Hide() {
  services_.window.HideWindow();
  services_.window.HideApplicationWindow();
}

void TfrmTurnPage::WMShowAfterUpdate() {
  // Only a hidden window is shown, so a visible one keeps its state.
  if (!services_.window.IsVisible()) Show();
}

void TfrmTurnPage::TurnPage(TurnDirection direction) {
  // Does nothing before FormCreate has built the page turner.
  if (page_turner_) services_.browser_work.Run([&] { page_turner_->TurnPage(direction); });
}

void TfrmTurnPage::SpeedButton1Click() { TurnPage(TurnDirection::kNext); }
void TfrmTurnPage::SpeedButton2Click() { TurnPage(TurnDirection::kPrevious); }

void TfrmTurnPage::SpeedButton5Click() {
  EditLabelList(cb1, services_.item_dialog, services_.collation);
}
void TfrmTurnPage::SpeedButton6Click() {
  EditLabelList(cb2, services_.item_dialog, services_.collation);
}

void TfrmTurnPage::Edit1Change() {
  // An empty address filter disables both boxes and unticks findchk, while keepchk keeps its tick
  // even though it is disabled.
  findchk.enabled = !Edit1.text().empty();
  keepchk.enabled = findchk.enabled;
  if (!findchk.enabled) findchk.SetChecked(false);
}

void TfrmTurnPage::fixchkClick() {
  // Only ticking re-applies the height rule; unticking leaves the window's height as it is.
  if (fixchk.checked()) ApplyHeightRule();
}


}  // namespace tovanel::app
