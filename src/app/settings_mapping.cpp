/*
 * Copies settings between the loaded StoredSettings and the tool window's controls, in both
 * directions. Loading comes in two steps, so the caller can set up the stored hotkeys between
 * them. Saving reads every control back, together with the confirmed shortcuts, formatted as text.
 */
#include "app/settings_mapping.h"

#include <utility>

#include "settings/shortcut_text.h"

namespace tovanel::app {

void ShowStoredListsFiltersAndTicks(ToolWindowControls& controls, StoredSettings& stored) {
  controls.next_label_box.SetItems(std::move(stored.next_labels.items));
  // Sorting is switched on only after the stored items are in place.
  controls.next_label_box.SetSorted(true);
  controls.previous_label_box.SetItems(std::move(stored.prev_labels.items));
  controls.previous_label_box.SetSorted(true);
  // The filters first: the address filter's change handling decides whether the similar-link
  // options are enabled before their stored ticks are applied.
  controls.address_must_contain.SetText(stored.address_must_contain);
  controls.address_must_not_contain.SetText(stored.address_must_not_contain);
  controls.text_must_contain.SetText(stored.text_must_contain);
  controls.text_must_not_contain.SetText(stored.text_must_not_contain);
  // Each pair joins a check box to its stored tick. Quietly sets the tick without running the
  // box's click handler.
  for (auto [box, checked] : {std::pair{&controls.keep_expanded_check, stored.keep_expanded},
                              std::pair{&controls.keep_history_check, stored.keep_history},
                              std::pair{&controls.find_similar_check, stored.find_similar},
                              std::pair{&controls.browser_in_front_check,
                                        stored.hotkeys_only_with_browser_in_front},
                              std::pair{&controls.every_label_check, stored.try_every_label},
                              std::pair{&controls.page_relation_check,
                                        stored.follow_page_relation}})
    box->on_click.Quietly([&] { box->SetChecked(checked); });
}

void ShowStoredBrowserAndLabels(ToolWindowControls& controls, StoredSettings& stored) {
  // With notify=false, the browser box's change handler does not run while loading, so the front
  // watch is not asked to judge again here.
  controls.browser_kind_box.Select(stored.browser_index, /*notify=*/false);
  controls.next_label_box.SetText(stored.next_label);
  controls.previous_label_box.SetText(stored.prev_label);
}

hotkeys::TurnPageShortcuts StoredShortcuts(const StoredSettings& stored,
                                           const KeyNamePort& key_names) {
  auto parse = [&](const std::string& text) -> Shortcut {
    // An empty text gives 0, meaning no shortcut, without asking ParseShortcut.
    return text.empty() ? 0 : ParseShortcut(text, key_names);
  };
  return {parse(stored.next_hotkey), parse(stored.prev_hotkey), parse(stored.pause_hotkey)};
}

// Builds a fresh StoredSettings, so fields not set below keep the struct's defaults.
StoredSettings SettingsToStore(const ToolWindowControls& controls,
                               const hotkeys::TurnPageShortcuts& confirmed,
                               const KeyNamePort& key_names) {
  StoredSettings s;
  s.next_label = controls.next_label_box.text();
  s.prev_label = controls.previous_label_box.text();
  // The hotkeys come from the confirmed shortcuts, formatted back into the shortcut notation
  // through the key names.
  s.next_hotkey = FormatShortcut(confirmed.next, key_names);
  s.prev_hotkey = FormatShortcut(confirmed.previous, key_names);
  s.pause_hotkey = FormatShortcut(confirmed.pause, key_names);
  // The stored browser kind is the box's selected position, which loading passes back to Select.
  s.browser_index = controls.browser_kind_box.selected();
  s.address_must_contain = controls.address_must_contain.text();
  s.address_must_not_contain = controls.address_must_not_contain.text();
  s.text_must_contain = controls.text_must_contain.text();
  s.text_must_not_contain = controls.text_must_not_contain.text();
  s.keep_expanded = controls.keep_expanded_check.checked();
  s.keep_history = controls.keep_history_check.checked();
  s.find_similar = controls.find_similar_check.checked();
  s.hotkeys_only_with_browser_in_front = controls.browser_in_front_check.checked();
  s.try_every_label = controls.every_label_check.checked();
  s.follow_page_relation = controls.page_relation_check.checked();
  return s;
}

}  // namespace tovanel::app
