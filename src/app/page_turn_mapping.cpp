/*
 * Connects the tool window's controls to the page turner. TurnPage builds a request from the
 * controls as they stand at the moment of the call. The frame handlers fill the frame list from
 * the turner and pass the user's choice back to it.
 */
#include "app/page_turn_mapping.h"

#include "pageturn/frames.h"

namespace tovanel::app {

ui::ComboBox& PageTurnMapping::LabelBox(TurnDirection direction) const {
  return direction == TurnDirection::kPrevious ? controls_.previous_label_box
                                               : controls_.next_label_box;
}

pageturn::TurnOutcome PageTurnMapping::TurnPage(TurnDirection direction) {
  ui::ComboBox& label_box = LabelBox(direction);
  pageturn::TurnRequest request;
  request.label = label_box.text();
  request.browser_kind = controls_.browser_kind_box.selected();
  request.frame = {controls_.use_frame_check.checked(), controls_.frame_box.selected()};
  request.direction = direction;
  request.label_list = label_box.items();
  request.options.try_every_label = controls_.every_label_check.checked();
  request.options.follow_page_relation = controls_.page_relation_check.checked();
  const pageturn::TurnOutcome outcome = turner_.TurnPage(request);
  // The label joins its list only on kMatched and only when FindExact finds no entry (a negative
  // answer).
  if (outcome == pageturn::TurnOutcome::kMatched && label_box.FindExact(request.label) < 0)
    label_box.AddItem(request.label);
  return outcome;
}

void PageTurnMapping::OnUseFrameClicked() {
  ui::ComboBox& list = controls_.frame_box;
  if (!controls_.use_frame_check.checked()) {
    list.enabled = false;
    return;
  }
  list.ClearItems();
  // The text is cleared with on_change quiet, and the list stays disabled while it fills, so
  // OnFrameChosen ignores these changes.
  list.on_change.Quietly([&] { list.SetText(""); });
  list.enabled = false;
  pageturn::FrameListing listing = turner_.ListFrames(controls_.browser_kind_box.selected());
  for (std::string& entry : listing.entries) list.AddItem(std::move(entry));
  // An incomplete listing still shows the entries it found, but the list stays disabled.
  if (!listing.complete || list.items().empty()) return;
  list.enabled = true;
  list.Select(0, /*notify=*/false);  // nothing is highlighted until the user chooses
}

void PageTurnMapping::OnFrameChosen() {
  ui::ComboBox& list = controls_.frame_box;
  if (!list.enabled) return;
  // The hint takes the text even when the entry names no frame.
  list.hint = list.text();
  if (list.selected() < 0 || list.items().empty() || list.text() == pageturn::kNotAFrameEntry)
    return;
  turner_.HighlightFrame(list.selected());
}

}  // namespace tovanel::app
