#pragma once
#include "app/tool_window_controls.h"
#include "hotkeys/turn_page_hotkeys.h"
#include "settings/key_names.h"
#include "settings/settings_store.h"

// Between the settings store and the tool window's controls: the controls hold the settings
// while the program runs, so loading fills them and closing reads them.
namespace tovanel::app {

// Loading, up to the stored picture: the label lists (sorted from here on), the link filter
// (whose address part enables the similar-link options), then the option ticks as stored, set
// without running their click handlers (so that loading does not resize the window). The lists
// are moved out of `stored`.
void ShowStoredListsFiltersAndTicks(ToolWindowControls& controls, StoredSettings& stored);

// Loading, after the stored hotkeys: the browser kind (a position outside the list selects
// nothing) and the two current labels.
void ShowStoredBrowserAndLabels(ToolWindowControls& controls, StoredSettings& stored);

// The stored hotkey texts in the shortcut notation; an empty or unknown text gives none.
hotkeys::TurnPageShortcuts StoredShortcuts(const StoredSettings& stored,
                                           const KeyNamePort& key_names);

// What closing saves: the controls as they are, and the confirmed hotkeys (never what the
// fields show, which may not be confirmed).
StoredSettings SettingsToStore(const ToolWindowControls& controls,
                               const hotkeys::TurnPageShortcuts& confirmed,
                               const KeyNamePort& key_names);

}  // namespace tovanel::app
