/*
 * Builds the tool window's page-turn controls over a simulated desktop of browser windows.
 * PageTurnWindow owns the combo boxes and check boxes, a PageTurner on the scene, and a
 * PageTurnMapping that reads those controls at each turn. Tests open fake pages in the scene, set
 * the controls, call TurnPage and then inspect the fakes. The members are declared in the order
 * the constructor needs: the collation before the boxes that refer to it, and the boxes and scene
 * before the turner and mapping built from them.
 */
#pragma once
#include <memory>
#include <string>

#include "app/controls.h"
#include "app/page_turn_mapping.h"
#include "base/collation.h"
#include "pageturn/browser_kinds.h"
#include "pageturn/page_turner.h"
#include "testing/fake_browser.h"
#include "testing/fake_browser_windows.h"

namespace tovanel::app {

using pageturn::BrowserKind;
using testing::FakeBrowser;

inline std::shared_ptr<FakeBrowser> Page(const std::string& address) {
  return FakeBrowser::Showing(address);
}

// The tool window's page-turn controls mapped onto a PageTurner, on a scene of browser windows,
// connected as the tool window connects them.
struct PageTurnWindow {
  explicit PageTurnWindow(BrowserKind kind = BrowserKind::kInternetExplorer, int ie_version = 8)
      : turner(scene.desktop, scene.engine, ie_version),
        mapping({next_label_box, previous_label_box, browser_kind_box, use_frame_check, frame_box,
                 every_label_check, page_relation_check},
                turner) {
    browser_kind_box.SetItems(pageturn::BrowserKindCaptions());
    browser_kind_box.Select(int(kind), false);
    next_label_box.SetSorted(true);
    previous_label_box.SetSorted(true);
    frame_box.enabled = false;
    use_frame_check.on_click.Attach([this] { mapping.OnUseFrameClicked(); });
    frame_box.on_change.Attach([this] { mapping.OnFrameChosen(); });
  }

  pageturn::TurnOutcome TurnPage(TurnDirection direction) { return mapping.TurnPage(direction); }

  // The address of the current browser's page, or "(none)".
  std::string current() const {
    // When Of gives null, or the fake has no address, the result is "(none)".
    FakeBrowser* fake = FakeBrowser::Of(turner.current_browser());
    return fake && fake->address ? *fake->address : "(none)";
  }

  AsciiCaseInsensitiveCollation collation;
  ui::ComboBox next_label_box{collation}, previous_label_box{collation},
      browser_kind_box{collation}, frame_box{collation};
  ui::CheckBox use_frame_check, every_label_check, page_relation_check;
  testing::BrowserDesktop scene;
  pageturn::PageTurner turner;
  PageTurnMapping mapping;
};

}  // namespace tovanel::app
