/*
 * PageTurner keeps the browser object from the last successful FindBrowser as the current browser,
 * and TurnPage, ListFrames and HighlightFrame work on it. TurnPage gathers the labels and looks
 * for the browser. It narrows the search to a frame when one is chosen, then asks FindPageStep for
 * either a link or an address. The link is clicked or the address opened, and the outcome tells
 * which path was taken. HighlightFrame does not look for a browser itself, so it needs an earlier
 * FindBrowser or ListFrames to have succeeded.
 */
#include "pageturn/page_turner.h"

#include <algorithm>

#include "pageturn/browser_discovery.h"
#include "pageturn/frames.h"
#include "pageturn/link_search.h"

namespace tovanel::pageturn {

PageTurner::PageTurner(Desktop& desktop, engine::Engine& engine, int ie_major_version)
    : desktop_(desktop), engine_(engine), ie_major_version_(ie_major_version) {}

bool PageTurner::FindBrowser(int browser_kind) {
  std::unique_ptr<engine::Browser> found =
      DiscoverBrowser(desktop_, engine_, browser_kind, ie_major_version_);
  if (!found) return false;
  current_browser_ = std::move(found);
  return true;
}

std::vector<std::string> TurnLabels(const TurnRequest& request) {
  std::vector<std::string> labels;
  // The shown label goes in first, so it keeps the first place and a copy of it in the list is
  // skipped. For example, "Next" with the list {"Next", "", "Next »"} gives {"Next", "Next »"}.
  if (!request.label.empty()) labels.push_back(request.label);
  if (!request.options.try_every_label) return labels;
  for (const std::string& label : request.label_list)
    if (!label.empty() && std::find(labels.begin(), labels.end(), label) == labels.end())
      labels.push_back(label);
  return labels;
}

TurnOutcome PageTurner::TurnPage(const TurnRequest& request) {
  const std::vector<std::string> labels = TurnLabels(request);
  const bool follow_relation = request.options.follow_page_relation;
  // This is checked before FindBrowser, so a turn with nothing to look for leaves the current
  // browser as it was.
  if (labels.empty() && !follow_relation) return TurnOutcome::kNoLabel;
  if (!FindBrowser(request.browser_kind)) return TurnOutcome::kNoBrowser;
  std::unique_ptr<engine::Browser> frame;
  if (request.frame.enabled) frame = FrameBrowser(*current_browser_, request.frame.position);
  // When FrameBrowser yields no browser, the search falls back to the whole page of the current
  // browser.
  engine::Browser& target = frame ? *frame : *current_browser_;
  PageStep step = FindPageStep(target, labels,
                               follow_relation ? std::optional(request.direction) : std::nullopt);
  if (!step.found()) return TurnOutcome::kNoMatch;
  // Whether the browser accepted the click or the address or not, the turn is done.
  if (step.link) {
    step.link->Click();
  } else {
    // Without a link, the step's address is opened in the target, so a chosen frame gets the new
    // page rather than the whole window.
    engine::Browser::NavigateRequest open;
    open.url = *step.address;
    target.Navigate(open);
  }
  return step.by_relation ? TurnOutcome::kFollowedRelation : TurnOutcome::kMatched;
}

bool PageTurner::ClickPageLink(engine::Browser& browser, std::string_view label) {
  std::unique_ptr<engine::LinkElement> link = FindPageLink(browser, label);
  if (!link) return false;
  link->Click();  // whether the browser accepted the click or not, the turn is done
  return true;
}

FrameListing PageTurner::ListFrames(int browser_kind) {
  FrameListing listing;
  if (!FindBrowser(browser_kind)) return listing;
  const int count = FrameCount(*current_browser_);
  // Each position adds exactly one entry until an address fails, so entry i stays aligned with
  // frame position i, the number that FrameChoice.position and HighlightFrame use.
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<engine::Browser> frame = FrameBrowser(*current_browser_, i);
    if (!frame) {
      listing.entries.emplace_back(kNotAFrameEntry);
      continue;
    }
    std::optional<std::string> address = frame->LocationUrl();
    if (!address) return listing;  // the page changed under us
    listing.entries.push_back(FrameListEntry(i, *address));
  }
  listing.complete = true;
  return listing;
}

void PageTurner::HighlightFrame(int position) {
  if (!current_browser_) return;
  if (std::unique_ptr<engine::Browser> frame = FrameBrowser(*current_browser_, position))
    frame->SelectAll();
}

}  // namespace tovanel::pageturn
