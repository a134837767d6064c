#pragma once
#include <functional>
#include <memory>

#include "engine/browser_engine.h"

// The browser object behind a page view, kept from one page turn to the next.
//
// Obtaining it (WM_HTML_GETOBJECT, ObjectFromLresult, the document's window, its browser
// service) is the dearest step of a turn: 180 to 270 ms under Wine, against a few milliseconds
// for everything else. The object of a tab outlives the pages the tab shows, so it is kept
// while the view window stays the same: each turn still finds the window, and the object is
// fetched again whenever the view window is another one or a call on the kept object fails
// (the tab was closed, the browser ended). A failed call on a kept object is tried once more
// on a freshly fetched one, so that the turn does not fail for the keeping.
namespace tovanel::engine {

class ViewBrowserReuse {
 public:
  // Fetches the browser object of a view window the way Engine::BrowserFromView does.
  using Fetch = std::function<Engine::ViewResult(WindowHandle view)>;
  explicit ViewBrowserReuse(Fetch fetch);
  ~ViewBrowserReuse();

  // The kept object when `view` is the window it was fetched for, otherwise a fresh one.
  Engine::ViewResult BrowserFromView(WindowHandle view);
  // Drops the kept object; the next call fetches.
  void Forget();

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace tovanel::engine
