#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <optional>
#include <string>

#include "pageturn/browser_discovery.h"
#include "pageturn/browser_kinds.h"
#include "pageturn/page_turner.h"
#include "testing/fake_browser.h"
#include "testing/fake_browser_windows.h"

namespace tovanel::pageturn {

using testing::BrowserDesktop;
using testing::FakeBrowser;
using Window = testing::FakeDesktop::WindowRef;

inline std::shared_ptr<FakeBrowser> Page(const std::string& address) {
  return FakeBrowser::Showing(address);
}

// The address of the page that discovery finds now, or "(none)".
inline std::string Discovered(BrowserDesktop& scene, BrowserKind kind, int ie_version = 8) {
  std::unique_ptr<engine::Browser> found =
      DiscoverBrowser(scene.desktop, scene.engine, int(kind), ie_version);
  if (!found) return "(none)";
  FakeBrowser* fake = FakeBrowser::Of(found.get());
  return fake && fake->address ? *fake->address : "(unknown browser object)";
}

// A turn as the window asks for one.
inline TurnRequest Request(std::string label, int browser_kind, FrameChoice frame = {}) {
  TurnRequest request;
  request.label = std::move(label);
  request.browser_kind = browser_kind;
  request.frame = frame;
  return request;
}

// A PageTurner on a scene of browser windows.
struct TurnerOnDesktop {
  explicit TurnerOnDesktop(int ie_version = 8) : turner(scene.desktop, scene.engine, ie_version) {}

  // The address of the current browser's page, or "(none)".
  std::string current() const {
    FakeBrowser* fake = FakeBrowser::Of(turner.current_browser());
    return fake && fake->address ? *fake->address : "(none)";
  }

  BrowserDesktop scene;
  PageTurner turner;
};

}  // namespace tovanel::pageturn

namespace tovanel::pageturn {

// A test name made of a case's scenario text: its letters and digits, words joined by "_".
template <typename ParamInfo>
std::string ScenarioName(const ParamInfo& info) {
  std::string name;
  for (char c : std::string(info.param.scenario)) {
    bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alnum)
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "case" + std::to_string(info.index) : name;
}

// One discovery scenario: a scene of browser windows, the kind asked for, and the address of
// the page it must find ("(none)" when discovery must fail).
struct RouteCase {
  friend void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.scenario; }
  const char* scenario;
  BrowserKind kind;
  std::function<void(BrowserDesktop&)> build;
  const char* expected;
};

inline void ExpectRoute(const RouteCase& c) {
  BrowserDesktop scene;
  c.build(scene);
  EXPECT_EQ(Discovered(scene, c.kind), c.expected);
}

// Instantiates the route cases of one browser family for the test suite SUITE of this file.
#define ROUTE_CASES(suite, family, ...)                                   \
  INSTANTIATE_TEST_SUITE_P(family, suite, ::testing::Values(__VA_ARGS__), \
                           ScenarioName<::testing::TestParamInfo<RouteCase>>)

}  // namespace tovanel::pageturn
