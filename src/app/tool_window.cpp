/*
 * Joins the tool window's controls to its behaviour: page turning, hotkeys, the foreground watch,
 * settings, dropped and watched links, and the window's height and placement. The constructor only
 * attaches click and change handlers. Create builds the hotkey objects, loads settings, and builds
 * the page turner with its mapping, in an order where each object exists before anything that
 * refers to it. Work that reaches into a browser runs inside services_.browser_work.Run, so it is
 * bounded by the engine's turn limit. OnClosing saves the settings once, and the destructor
 * releases the members in the reverse order of their dependencies.
 */
#include "app/tool_window.h"

#include "app/browser_navigation.h"
#include "app/settings_mapping.h"

#include <stdexcept>
#include "pageturn/browser_discovery.h"
#include "pageturn/ie_version.h"

namespace tovanel::app {

ToolWindow::ToolWindow(ToolWindowServices services)
    : controls(services.collation),
      services_(std::move(services)),
      settings_store_(services_.program_folder, services_.files, services_.code_page) {
  // The handlers are in place before Create. Those that reach objects built by Create first check
  // that the objects exist.
  AttachHandlers();
}

ToolWindow::~ToolWindow() {
  // Closing ends the application: the collected links go, the drop target is revoked, the tray
  // icon leaves the notification area and every hotkey is unregistered.
  services_.page_links.Stop();
  collected_links_.clear();
  // Only Create registers the drop target and adds the tray icon, so these are undone only when
  // Create ran.
  if (created_) {
    services_.link_view.RevokeDropTarget();
    services_.tray.RemoveIcon();
  }
  // Each mapping or watch goes before the object it was given a reference to: the page-turn
  // mapping before the page turner, and the watch and hotkey mapping before the turn hotkeys,
  // which go before the hotkey manager.
  page_turn_mapping_.reset();
  page_turner_.reset();
  front_watch_.reset();
  hotkey_mapping_.reset();
  turn_hotkeys_.reset();
  hotkey_manager_.reset();
}

void ToolWindow::AttachHandlers() {
  ToolWindowControls& c = controls;
  c.next_page_button.on_click.Attach([this] { OnNextPageClicked(); });
  c.previous_page_button.on_click.Attach([this] { OnPreviousPageClicked(); });
  c.settings_button.on_click.Attach([this] { OnSettingsClicked(); });
  c.basic_page_link.on_click.Attach([this] { ShowPage(SettingsPage::kBasic); });
  c.advanced_page_link.on_click.Attach([this] { ShowPage(SettingsPage::kAdvanced); });
  c.help_page_link.on_click.Attach([this] { ShowPage(SettingsPage::kHelp); });
  c.about_page_link.on_click.Attach([this] { ShowPage(SettingsPage::kAbout); });
  c.upgrade_link.on_click.Attach([this] { OnUpgradeClicked(); });
  c.edit_next_labels_button.on_click.Attach([this] { OnEditNextLabelsClicked(); });
  c.edit_previous_labels_button.on_click.Attach([this] { OnEditPreviousLabelsClicked(); });
  c.address_must_contain.on_change.Attach([this] { OnAddressMustContainChanged(); });
  c.keep_expanded_check.on_click.Attach([this] { OnKeepExpandedClicked(); });
  c.feedback_link.on_click.Attach([this] { ShowPage(SettingsPage::kHelp); });
  c.browser_in_front_check.on_click.Attach([this] {
    // Ticking or unticking the box switches the watch on or off. This is a no-op before Create.
    if (front_watch_) front_watch_->SetEnabled(controls.browser_in_front_check.checked());
  });
  c.browser_kind_box.on_change.Attach([this] {
    // A different browser kind may change whether the window in front counts, so the watch judges
    // again.
    if (front_watch_) front_watch_->Rejudge();
  });
  c.show_hide_menu_item.on_click.Attach([this] { ShowHideToggle(); });
  c.exit_menu_item.on_click.Attach([this] { OnExitClicked(); });
}

void ToolWindow::Create() {
  // A second call does nothing.
  if (created_) return;
  created_ = true;
  // The tray icon joins the notification area; the hotkey component attaches itself to the
  // application's top-level window, and the turn-page hotkeys to the hotkey component.
  services_.tray.SetHint(kStartTrayHint);
  services_.tray.AddIcon();
  hotkey_manager_.emplace(services_.hotkey_port);
  // These actions call hotkey_mapping_, which is built on the next statement. They run only after
  // a hotkey fires or its state changes.
  turn_hotkeys_.emplace(*hotkey_manager_,
                        hotkeys::TurnPageHotKeys::Actions{
                            [this](TurnDirection direction) { TurnPage(direction); },
                            [this](bool) { hotkey_mapping_->ShowKeysState(); },
                            [this](hotkeys::TurnKeysState) { hotkey_mapping_->ShowKeysState(); }});
  hotkey_mapping_.emplace(
      HotKeyControls{controls.next_hotkey_field, controls.previous_hotkey_field,
                     controls.pause_hotkey_field, controls.confirm_hotkeys_button,
                     controls.pause_lamp_button, controls.pause_menu_item},
      *turn_hotkeys_, services_.message_box, services_.tray);
  front_watch_.emplace(services_.foreground, *turn_hotkeys_,
                       [this](hotkeys::ForegroundWindow window) { return IsChosenBrowser(window); });
  // The About page keeps its designed picture before the settings may replace it.
  services_.about_picture.KeepDesignedPicture();
  // Every start shows the basic page first, and the About page the product line.
  controls.current_page = SettingsPage::kBasic;
  controls.product_line = kProductLine;
  // LoadSettings needs the turn hotkeys, hotkey mapping and front watch, which exist by now. The
  // page turner does not exist yet.
  LoadSettings();
  // The installed Internet Explorer's version decides how its windows are searched.
  page_turner_.emplace(services_.desktop, services_.engine,
                       pageturn::ProbeIeMajorVersion(services_.registry));
  page_turn_mapping_.emplace(
      PageTurnControls{controls.next_label_box, controls.previous_label_box,
                       controls.browser_kind_box, controls.use_frame_check, controls.frame_box,
                       controls.every_label_check, controls.page_relation_check},
      *page_turner_);
  // These two handlers are attached here, not in AttachHandlers, because they need
  // page_turn_mapping_. They are wrapped in the work limit because they reach into the browser.
  controls.use_frame_check.on_click.Attach(
      [this] { services_.browser_work.Run([this] { page_turn_mapping_->OnUseFrameClicked(); }); });
  controls.frame_box.on_change.Attach(
      [this] { services_.browser_work.Run([this] { page_turn_mapping_->OnFrameChosen(); }); });
  // No links are collected yet; the link panel stands empty until the first page. The top bar
  // accepts drops. Then Internet Explorer's menu entry and toolbar button read their state.
  collected_links_.clear();
  services_.link_view.RegisterDropTarget();
  services_.ie_integration.MenuEntryStartUp();
  services_.ie_integration.ToolbarButtonStartUp();
}

void ToolWindow::LoadSettings() {
  StoredSettings stored = settings_store_.Load();
  ShowStoredListsFiltersAndTicks(controls, stored);
  services_.about_picture.ShowStoredPicture(stored.picture_path);
  // With the turn keys only for the browser in front, they wait for the watch's first look at
  // the front (once the browser kind is loaded) rather than being held until then.
  const bool only_in_front = controls.browser_in_front_check.checked();
  // This is set before the stored shortcuts are registered.
  if (only_in_front) turn_hotkeys_->SetOnlyWithBrowserInFront(true);
  hotkey_mapping_->RegisterStoredShortcuts(StoredShortcuts(stored, services_.key_names));
  ShowStoredBrowserAndLabels(controls, stored);
  // The watch starts only after the stored browser kind is selected, so its first judgement uses
  // the stored kind.
  if (only_in_front) front_watch_->SetEnabled(true);
}

bool ToolWindow::IsChosenBrowser(hotkeys::ForegroundWindow window) {
  // This is the front watch's test: whether the window is of the kind selected in the browser box
  // at that moment.
  return pageturn::IsWindowOfBrowserKind(services_.desktop, controls.browser_kind_box.selected(),
                                         WindowHandle(window));
}

hotkeys::TurnPageShortcuts ToolWindow::ConfirmedShortcuts() const {
  // Before Create there are no turn hotkeys, so no shortcuts are confirmed.
  return turn_hotkeys_ ? turn_hotkeys_->confirmed() : hotkeys::TurnPageShortcuts{};
}

void ToolWindow::SaveSettingsFile() {
  // A failure is silent.
  settings_store_.SaveSettingsFile(
      SettingsToStore(controls, ConfirmedShortcuts(), services_.key_names));
}

void ToolWindow::SaveLabelLists() {
  settings_store_.SaveLabelLists(controls.next_label_box.items(),
                                 controls.previous_label_box.items());
}

void ToolWindow::OnClosing() {
  // This runs at most once, and not at all when Create never ran. The settings file is saved
  // first, then the updater swap, then the label lists.
  if (closed_ || !created_) return;
  closed_ = true;
  SaveSettingsFile();
  services_.updater.SwapUpdater();
  SaveLabelLists();
}

void ToolWindow::OnShowing() {
  // Only the first show places the window.
  if (!first_show_pending_) return;
  first_show_pending_ = false;
  ToolWindowScreen& screen = services_.screen;
  ScreenRect monitor = screen.Screen(), frame = screen.Bounds();
  int margin = screen.Scale(kPlacementMargin);
  // The window goes to the monitor's top right corner, inset by the scaled margin. For example, a
  // right edge of 1920, a margin of 12 and a frame width of 300 give x = 1608.
  screen.MoveTo(monitor.right - margin - frame.width(), monitor.top + margin);
  OnSettingsClicked();  // folds the settings panel that stood open until now
  services_.updater.UpdateCheck();
}

void ToolWindow::ApplyHeightRule() {
  services_.screen.SetClientHeight(ClientHeightByRule());
}

void ToolWindow::OnSettingsClicked() {
  // This toggles the panel, so a second click folds it again.
  controls.settings_panel_visible = !controls.settings_panel_visible;
  ApplyHeightRule();
  ToolWindowScreen& screen = services_.screen;
  ScreenRect frame = screen.Bounds(), monitor = screen.Screen();
  // If the taller window now reaches past the monitor's bottom, it moves up by the overflow. For
  // example, a bottom of 1100 on a monitor ending at 1080 moves it up 20.
  if (frame.bottom > monitor.bottom)
    screen.MoveTo(frame.left, frame.top - (frame.bottom - monitor.bottom));
}

void ToolWindow::ShowHideToggle() {
  if (services_.screen.IsVisible())
    Hide();
  else
    Show();
}

void ToolWindow::Show() {
  // The application window is shown before the tool window, and Hide undoes the two in reverse
  // order.
  services_.screen.ShowApplicationWindow();
  services_.screen.ShowWindow();
  if (services_.screen.IsMinimized()) services_.screen.RestoreWindow();
}

void ToolWindow::Hide() {
  services_.screen.HideWindow();
  services_.screen.HideApplicationWindow();
}

void ToolWindow::OnUpdaterDone() {
  // When the updater finishes, a hidden tool window is shown again.
  if (!services_.screen.IsVisible()) Show();
}

void ToolWindow::TurnPage(TurnDirection direction) {
  // Before Create there is no mapping and the turn does nothing. Otherwise the turn runs under the
  // browser work limit.
  if (page_turn_mapping_)
    services_.browser_work.Run([&] { page_turn_mapping_->TurnPage(direction); });
}

void ToolWindow::OnNextPageClicked() {
  TurnPage(TurnDirection::kNext);
}
void ToolWindow::OnPreviousPageClicked() {
  TurnPage(TurnDirection::kPrevious);
}

void ToolWindow::OnEditNextLabelsClicked() {
  EditLabelList(controls.next_label_box, services_.label_list_dialog, services_.collation);
}
void ToolWindow::OnEditPreviousLabelsClicked() {
  EditLabelList(controls.previous_label_box, services_.label_list_dialog, services_.collation);
}

void ToolWindow::OnAddressMustContainChanged() {
  ui::CheckBox& find = controls.find_similar_check;
  // An empty address filter disables both watch options. Only the similar-link tick is also
  // cleared; the history box keeps its tick while disabled.
  find.enabled = !controls.address_must_contain.text().empty();
  controls.keep_history_check.enabled = find.enabled;
  if (!find.enabled) find.SetChecked(false);
}

links::DropOptions ToolWindow::DropOptionsNow() const {
  // The options are read from the controls on every call, so each drop uses the boxes as they are
  // at that moment.
  links::DropOptions options;
  options.filter = {controls.address_must_contain.text(), controls.address_must_not_contain.text(),
                    controls.text_must_contain.text(), controls.text_must_not_contain.text()};
  options.merge = controls.merge_drops_check.checked();
  options.layout = controls.vertical_list_check.checked() ? links::LinkLayout::kVertical
                                                          : links::LinkLayout::kHorizontal;
  options.allow_empty_text = controls.allow_empty_titles_check.checked();
  return options;
}

links::WatchOptions ToolWindow::WatchOptionsNow() const {
  links::DropOptions drop = DropOptionsNow();
  // The watch uses the same filter and layout as drops, plus its own two ticks.
  return {controls.find_similar_check.checked(), controls.keep_history_check.checked(), drop.filter,
          drop.layout};
}

void ToolWindow::OnDrop(const links::DroppedTexts& dropped) {
  // HandleDrop gives a page to show only when the drop changed something to show.
  if (std::optional<std::string> page =
          links::HandleDrop(dropped, DropOptionsNow(), collected_links_))
    services_.link_view.ShowLinkPage(*page);
}

void ToolWindow::OnPanelNavigate(const std::string& address, const std::string& target_frame) {
  if (address == "about:blank") return;  // the panel's own empty page
  bool found = false, accepted = false;
  services_.browser_work.Run([&] {
    // A browser is found only after Create and when one of the selected kind is found. The lookup
    // runs under the work limit.
    if (!page_turner_ || !page_turner_->FindBrowser(controls.browser_kind_box.selected())) return;
    found = true;
    accepted = page_turner_->current_browser()->Navigate({address, 0, target_frame, {}, {}});
  });
  // A new browser window is tried only when no browser was found. A found browser that refuses the
  // navigation leads straight to the exception.
  if (!found) accepted = OpenInNewBrowserWindow(address, services_.registry, services_.shell);
  // The exception message carries the address that could not be opened.
  if (!accepted) throw std::runtime_error("无法打开 " + address);
}

void ToolWindow::OnTimerTick(bool pointer_over_window) {
  ApplyHoverRule(pointer_over_window);
  ScanSimilarLinks();
}

void ToolWindow::ApplyHoverRule(bool pointer_over_window) {
  // While the window is kept expanded or the settings panel is open, hovering does not change the
  // height.
  if (controls.keep_expanded_check.checked() || controls.settings_panel_visible) return;
  if (!pointer_over_window) {
    // The height is compared before it is set, so repeated ticks do not resize a window that is
    // already the right height.
    if (services_.screen.ClientHeight() != kTopBarHeight)
      services_.screen.SetClientHeight(kTopBarHeight);
  } else if (services_.screen.ClientHeight() == kTopBarHeight) {
    // While the pointer rests on the window the panel stays open.
    services_.screen.SetClientHeight(kTopBarHeight + kLinkPanelHeight);
  }
}

void ToolWindow::ScanSimilarLinks() {
  if (!links::WatchIsOn(WatchOptionsNow()) || !page_turner_) return;
  // A read starts on each tick while the watch is on. The links arrive later through this
  // callback.
  services_.page_links.Start(
      controls.browser_kind_box.selected(), page_turner_->ie_major_version(),
      [this](std::optional<std::vector<links::PageLink>> page) {
        // The boxes as they are when the links arrive: a watch switched off meanwhile adds
        // nothing.
        links::WatchOptions options = WatchOptionsNow();
        if (!page || !links::WatchIsOn(options)) return;
        if (std::optional<std::string> shown =
                links::ApplyPageLinks(*page, options, services_.collation, collected_links_))
          services_.link_view.ShowLinkPage(*shown);
      });
}

std::string ToolWindow::CollectedLinksAsText() const {
  std::string text;
  for (const links::CollectedLink& link : collected_links_) {
    if (!text.empty()) text += "\r\n";
    // Each link becomes a line of its text, a tab and its address. Lines are joined by CRLF with
    // none after the last, so two links give "a\thttp…\r\nb\thttp…".
    text += link.text + '\t' + link.address;
  }
  return text;
}

void ToolWindow::OnKeepExpandedClicked() {
  // Ticking expands the window at once. Unticking leaves the height to the hover rule on the next
  // timer tick.
  if (controls.keep_expanded_check.checked()) ApplyHeightRule();
}

}  // namespace tovanel::app
