#include "pageturn/page_turner.h"

#include <string>

#include "pageturn/browser_discovery.h"
#include "pageturn/frames.h"
#include "pageturn/link_search.h"

namespace tovanel::pageturn {

PageTurner::PageTurner(Desktop& desktop, engine::Engine& engine, int ie_major_version,
                       PageTurnControls controls)
    : desktop_(desktop), engine_(engine), ie_major_version_(ie_major_version),
      controls_(controls) {}

ui::ComboBox& PageTurner::LabelBox(TurnDirection direction) const {
  return direction == TurnDirection::kPrevious ? controls_.cb2 : controls_.cb1;
}

bool PageTurner::FindBrowser() {
  std::unique_ptr<engine::Browser> found =
      DiscoverBrowser(desktop_, engine_, controls_.cbie.selected(), ie_major_version_);
  if (!found) return false;
  current_browser_ = std::move(found);
  return true;
}

void PageTurner::TurnPage(TurnDirection direction) {
  if (LabelBox(direction).text().empty()) return;
  if (!FindBrowser()) return;
  std::unique_ptr<engine::Browser> frame;
  if (controls_.chkframe.checked())
    frame = FrameBrowser(*current_browser_, controls_.cbframe.selected());
  engine::Browser& target = frame ? *frame : *current_browser_;
  // Read again: the label box belongs to the window and is the one source of the label.
  const std::string label = LabelBox(direction).text();
  ClickPageLink(target, label, direction);
}

bool PageTurner::ClickPageLink(engine::Browser& browser, std::string_view label,
                               TurnDirection direction) {
  std::unique_ptr<engine::LinkElement> link = FindPageLink(browser, label);
  if (!link) return false;
  ui::ComboBox& box = LabelBox(direction);
  if (box.FindExact(box.text()) < 0) box.AddItem(box.text());
  link->Click();  // whether the browser accepted the click or not, the turn is done
  return true;
}

void PageTurner::chkframeClick() {
  ui::ComboBox& list = controls_.cbframe;
  if (!controls_.chkframe.checked()) {
    list.enabled = false;
    return;
  }
  list.ClearItems();
  list.on_change.Quietly([&] { list.SetText(""); });
  list.enabled = false;
  if (!FindBrowser()) return;
  const int count = FrameCount(*current_browser_);
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<engine::Browser> frame = FrameBrowser(*current_browser_, i);
    if (!frame) {
      list.AddItem(std::string(kNotAFrameEntry));
      continue;
    }
    std::optional<std::string> address = frame->LocationUrl();
    // The page changed under us: keep what was listed so far, disabled.
    if (!address) return;
    list.AddItem(FrameListEntry(i, *address));
  }
  if (list.items().empty()) return;
  list.enabled = true;
  list.Select(0, /*notify=*/false);  // nothing is highlighted until the user chooses
}

void PageTurner::cbframeChange() {
  ui::ComboBox& list = controls_.cbframe;
  if (!list.enabled) return;
  list.hint = list.text();
  if (list.selected() < 0 || list.items().empty() || list.text() == kNotAFrameEntry) return;
  if (!current_browser_) return;
  if (std::unique_ptr<engine::Browser> frame = FrameBrowser(*current_browser_, list.selected()))
    frame->SelectAll();
}

}  // namespace tovanel::pageturn
