#pragma once
#include "app/controls.h"
#include "base/turn_direction.h"
#include "pageturn/page_turner.h"

namespace tovanel::app {

// The basic page's controls that page turning reads and shows its outcomes in. The window owns
// them; they must outlive the mapping.
struct PageTurnControls {
  ui::ComboBox& next_label_box;       // the next-page label and its list
  ui::ComboBox& previous_label_box;   // the previous-page label and its list
  ui::ComboBox& browser_kind_box;     // the browser kind: its selected position
  ui::CheckBox& use_frame_check;      // search a frame instead of the page
  ui::ComboBox& frame_box;            // the frames of the page; the selected position names one
  ui::CheckBox& every_label_check;    // try every label of the direction's list
  ui::CheckBox& page_relation_check;  // follow the page's rel="next"/"prev" when no label matches
};

// Page turning driven from the tool window: hands it the label (and the direction's list), the
// browser kind, the frame choice and the options as the controls hold them at that moment, and
// shows what came of it in the controls.
class PageTurnMapping {
 public:
  PageTurnMapping(PageTurnControls controls, pageturn::PageTurner& turner)
      : controls_(controls), turner_(turner) {}

  // The arrow buttons and the turn hotkeys. When a link matched a label, the direction's label
  // joins its list unless the list holds it already (ignoring case); a turn through the page's
  // relation leaves the list alone, as the label found nothing.
  pageturn::TurnOutcome TurnPage(TurnDirection direction);

  // The frame tick was clicked. Ticked: the frame list is emptied and filled again from the page
  // shown now; it is enabled, with its first entry selected (nothing highlighted), only when
  // every frame could be listed. Unticked: the list is disabled and keeps its entries.
  void OnUseFrameClicked();

  // The frame list's selection changed: the entry becomes the list's hint and that frame is
  // highlighted. A disabled list ignores changes; an entry that names no frame only sets the hint.
  void OnFrameChosen();

 private:
  ui::ComboBox& LabelBox(TurnDirection direction) const;

  PageTurnControls controls_;
  pageturn::PageTurner& turner_;
};

}  // namespace tovanel::app
