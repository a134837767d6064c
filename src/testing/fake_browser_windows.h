#pragma once
#include <memory>

#include "pageturn/browser_kinds.h"
#include "testing/fake_browser.h"
#include "testing/fake_desktop.h"

namespace tovanel::testing {

// A desktop with browser windows and the engine that serves their pages: the scene of a page
// turn. OpenWindow builds a browser's usual window layout, so that a test can say "a TheWorld
// window shows page A, an Internet Explorer window below it shows page B":
//
//   BrowserDesktop scene;
//   scene.OpenWindow(pageturn::BrowserKind::kTheWorld, page_a);
//   scene.OpenWindow(pageturn::BrowserKind::kInternetExplorer, page_b);
struct BrowserDesktop {
  FakeDesktop desktop;
  FakeEngine engine;

  // A top-level window of the kind below the existing windows, showing `page` in its current
  // tab; returns the top-level window. An Internet Explorer window is also listed in the shell
  // windows list (for versions below 7), with `page` as its browser object.
  FakeDesktop::WindowRef OpenWindow(pageturn::BrowserKind kind, std::shared_ptr<FakeBrowser> page);
  // The 360 browser running its pages in its sandbox.
  FakeDesktop::WindowRef OpenSandboxed360(std::shared_ptr<FakeBrowser> page);

  // Makes `view` (an "Internet Explorer_Server" window) show `page`; returns the view.
  FakeDesktop::WindowRef Show(FakeDesktop::WindowRef view, std::shared_ptr<FakeBrowser> page);
};

}  // namespace tovanel::testing
