#pragma once
#include <chrono>
#include <memory>

#include "engine/browser_engine.h"
#include "engine/remote_calls_win.h"
#include "engine/view_browser_reuse.h"

namespace tovanel::engine {

// The engine port over the IE HTML engine's COM objects in other processes. Every call on them is
// bounded (see remote_calls_win.h): the program holds one WinEngine for its run, and wraps each
// handler that talks to a browser (a page turn, the frame list, the link watch) in LimitTurn, so
// that the whole handler returns within that time whatever the browser does. The browser object
// behind the last view window asked for is kept for the next turn (view_browser_reuse.h).
class WinEngine final : public Engine {
 public:
  explicit WinEngine(RemoteCalls::Limits limits = {});
  ~WinEngine() override;

  // False when the worker threads could not be started; every call then fails.
  bool ready() const { return calls_->ready(); }

  ViewResult BrowserFromView(WindowHandle view) override;
  std::unique_ptr<ShellWindowList> OpenShellWindows() override;

  RemoteCalls::Budget LimitTurn(std::chrono::milliseconds total) {
    return RemoteCalls::Budget(*calls_, total);
  }
  RemoteCalls& calls() { return *calls_; }

 private:
  class Accessibility;
  ViewResult FetchBrowserFromView(WindowHandle view);

  std::shared_ptr<RemoteCalls> calls_;
  std::shared_ptr<Accessibility> accessibility_;
  ViewBrowserReuse views_;
};

}  // namespace tovanel::engine
