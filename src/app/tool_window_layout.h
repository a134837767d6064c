#pragma once

// The tool window's three bands, in pixels at 96 DPI: the top bar, the settings panel and the
// link panel, one below the other, all as wide as the client area.
namespace tovanel::app {

inline constexpr int kClientWidth = 194;
inline constexpr int kTopBarHeight = 36;
inline constexpr int kSettingsPanelHeight = 205;
inline constexpr int kHeaderRowHeight = 20;  // the settings panel's first row; its pages below
inline constexpr int kLinkPanelHeight = 150;
inline constexpr int kPlacementMargin = 20;  // from the screen's right and top edges

// The link panel starts below the top bar, and below the settings panel while that is shown.
constexpr int LinkPanelTop(bool settings_panel_visible) {
  return kTopBarHeight + (settings_panel_visible ? kSettingsPanelHeight : 0);
}

// The client height by the bands' rule: 186 with the settings panel folded, 391 unfolded.
constexpr int ClientHeightFor(bool settings_panel_visible) {
  return LinkPanelTop(settings_panel_visible) + kLinkPanelHeight;
}

}  // namespace tovanel::app
