#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/turn_direction.h"
#include "engine/browser_engine.h"
#include "pageturn/desktop.h"

namespace tovanel::pageturn {

// The frame to search instead of the page.
struct FrameChoice {
  bool enabled = false;  // frames are on
  int position = -1;     // the chosen entry of the frame list; -1 when none is chosen
};

// Ways of finding the page link beyond the shown label; all off: the label alone.
struct TurnOptions {
  // Every label of the direction's list is tried too, in the same pass: the earliest link in
  // document order that carries any of them wins.
  bool try_every_label = false;
  // When no link carries a label, the page's own rel="next" (or "prev") is followed.
  bool follow_page_relation = false;
};

// One page turn, in plain values read from the window at the moment of the turn.
struct TurnRequest {
  std::string label;      // the text of the page link to click; empty: no turn at all
  int browser_kind = -1;  // the BrowserKind's position in the kind table; -1 when none is chosen
  FrameChoice frame;
  TurnDirection direction = TurnDirection::kNext;
  std::vector<std::string> label_list;  // the direction's list, for try_every_label
  TurnOptions options;
};

// The labels a turn looks for: the shown one, and with try_every_label the list's too (the
// shown one first, each once). Empty labels are left out.
std::vector<std::string> TurnLabels(const TurnRequest& request);

enum class TurnOutcome {
  kNoLabel,           // no label to look for (and no relation to follow): not even the browser was
                      // looked for
  kNoBrowser,         // no page of the browser kind was found
  kNoMatch,           // no link carries the label, or the page could not be read
  kMatched,           // the link was clicked (whether or not the browser accepted the click)
  kFollowedRelation,  // no link carried a label; the page's declared next (or previous) page
                      // was opened or its link clicked
};

// What listing the frames of the page shown now found.
struct FrameListing {
  // An entry per embedded object, in document order: FrameListEntry of its address, or
  // kNotAFrameEntry for an object that is no browser.
  std::vector<std::string> entries;
  // False when no browser was found, or when an address could not be read (the page changed
  // under us): then `entries` holds what was listed up to there.
  bool complete = false;
};

// Page turning: finds the browser of a kind, keeps the browser object of the last page found
// (the current browser), and clicks the link that carries a page label. Every failure is silent;
// the outcomes say what happened, and the window shows them.
class PageTurner {
 public:
  PageTurner(Desktop& desktop, engine::Engine& engine, int ie_major_version);

  // Finds the browser of the kind at `browser_kind`. On success the browser object replaces the
  // current browser and the result is true; on failure the current browser stays as it was.
  bool FindBrowser(int browser_kind);

  // The arrow buttons and the turn hotkeys: finds the browser, picks the chosen frame when
  // frames are on (falling back to the page when that frame is no browser or is gone), and
  // clicks the link that carries the label (or one of the labels, TurnLabels). With
  // follow_page_relation, when none does, the page's rel link of the direction is clicked, or
  // the address of its <link> element opened in that browser (or frame).
  TurnOutcome TurnPage(const TurnRequest& request);

  // Clicks the first link of `browser`'s page whose text equals `label`; the click's own failure
  // is ignored. True when a link matched.
  bool ClickPageLink(engine::Browser& browser, std::string_view label);

  // Finds the browser of the kind and lists the frames of the page it shows now.
  FrameListing ListFrames(int browser_kind);

  // Highlights (selects all in) the frame at `position` of the current browser's page as it is
  // now. Nothing without a current browser or when that frame is gone.
  void HighlightFrame(int position);

  engine::Browser* current_browser() const { return current_browser_.get(); }
  int ie_major_version() const { return ie_major_version_; }

 private:
  Desktop& desktop_;
  engine::Engine& engine_;
  int ie_major_version_;
  std::unique_ptr<engine::Browser> current_browser_;
};

}  // namespace tovanel::pageturn
