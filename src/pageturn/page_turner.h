#pragma once
#include <memory>
#include <string_view>

#include "app/controls.h"
#include "base/turn_direction.h"
#include "engine/browser_engine.h"
#include "pageturn/desktop.h"

namespace tovanel::pageturn {

// The tool window's controls that page turning reads and updates. The window owns them; they
// must outlive the PageTurner.
struct PageTurnControls {
  ui::ComboBox& cb1;       // next-page label and its list
  ui::ComboBox& cb2;       // previous-page label and its list
  ui::ComboBox& cbie;      // the browser kind: its selected position
  ui::CheckBox& chkframe;  // search a frame instead of the page
  ui::ComboBox& cbframe;   // the frames of the page; the selected position names the frame
};

// Page turning as the tool window owns it: finds the browser of the selected kind, keeps the
// browser object of the last page found (CurrentBrowser), and clicks the link that carries the
// page label. Every failure is silent.
//
// The window connects its controls: cb1/cb2's arrow buttons and the turn hotkeys to TurnPage,
// chkframe.on_click to chkframeClick, cbframe.on_change to cbframeChange.
class PageTurner {
 public:
  PageTurner(Desktop& desktop, engine::Engine& engine, int ie_major_version,
             PageTurnControls controls);

  // Finds the browser of the kind selected in cbie. On success the browser object replaces
  // CurrentBrowser and the result is true; on failure CurrentBrowser stays as it was.
  bool FindBrowser();

  // The arrow buttons and the turn hotkeys: reads the direction's label (an empty one does
  // nothing at all), finds the browser, picks the chosen frame when frames are on (falling back
  // to the page), and clicks the link.
  void TurnPage(TurnDirection direction);

  // Clicks the first link of `browser`'s page whose text equals `label`. On a match the text of
  // the direction's label box joins its list unless the list holds it already (ignoring case);
  // the click's own failure is ignored. True when a link matched.
  bool ClickPageLink(engine::Browser& browser, std::string_view label, TurnDirection direction);

  // chkframe was clicked: ticked, it rebuilds the frame list from the page shown now; unticked,
  // it disables the list and leaves its entries.
  void chkframeClick();
  // The selection of cbframe changed: shows the entry in the hint and highlights that frame
  // (select-all in it).
  void cbframeChange();

  engine::Browser* current_browser() const { return current_browser_.get(); }
  int ie_major_version() const { return ie_major_version_; }

 private:
  ui::ComboBox& LabelBox(TurnDirection direction) const;

  Desktop& desktop_;
  engine::Engine& engine_;
  int ie_major_version_;
  PageTurnControls controls_;
  std::unique_ptr<engine::Browser> current_browser_;  // CurrentBrowser
};

}  // namespace tovanel::pageturn
