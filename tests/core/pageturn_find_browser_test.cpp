// The current browser, the Internet Explorer version probe and executable names.
#include <gtest/gtest.h>

#include "pageturn/ie_version.h"
#include "pageturn/window_steps.h"
#include "pageturn_fixture.h"
#include "testing/fake_registry.h"

namespace tovanel::pageturn {
namespace {

// The turner's current browser starts as "(none)". A successful FindBrowser replaces it, and a
// failed one leaves it as it was.
TEST(CurrentBrowser, IsReplacedBySuccessAndKeptThroughFailure) {
  TurnerOnDesktop on;
  const int kind = int(BrowserKind::kTheWorld);
  Window upper = on.scene.OpenWindow(BrowserKind::kTheWorld, Page("http://a/"));
  EXPECT_EQ(on.current(), "(none)");
  ASSERT_TRUE(on.turner.FindBrowser(kind));
  EXPECT_EQ(on.current(), "http://a/");

  // The top window is still found, but the route ends without a page view.
  WindowHandle view = on.scene.engine.views_asked.back();
  on.scene.desktop.Destroy(view);
  EXPECT_FALSE(on.turner.FindBrowser(kind));
  EXPECT_EQ(on.current(), "http://a/");

  // The next success replaces it.
  on.scene.desktop.Destroy(upper);
  on.scene.OpenWindow(BrowserKind::kTheWorld, Page("http://b/"));
  ASSERT_TRUE(on.turner.FindBrowser(kind));
  EXPECT_EQ(on.current(), "http://b/");
}

TEST(CurrentBrowser, AViewTheEngineRejectsIsAFailure) {
  TurnerOnDesktop on;
  const int kind = int(BrowserKind::kGoSurf);
  on.scene.OpenWindow(BrowserKind::kGoSurf, Page("http://a/"));
  ASSERT_TRUE(on.turner.FindBrowser(kind));
  WindowHandle view = on.scene.engine.views_asked.back();
  on.scene.engine.ServeView(view, Page("http://b/"), /*status=*/0x80004005);
  EXPECT_FALSE(on.turner.FindBrowser(kind));
  EXPECT_EQ(on.current(), "http://a/");
}

// Window a is opened first and found first. Raising b then changes the result, so nothing from the
// earlier call is reused.
TEST(CurrentBrowser, DiscoveryRunsAfreshOnEveryCall) {
  TurnerOnDesktop on;
  const int kind = int(BrowserKind::kInternetExplorer);
  Window a = on.scene.OpenWindow(BrowserKind::kInternetExplorer, Page("http://a/"));
  Window b = on.scene.OpenWindow(BrowserKind::kInternetExplorer, Page("http://b/"));
  ASSERT_TRUE(on.turner.FindBrowser(kind));
  EXPECT_EQ(on.current(), "http://a/");
  on.scene.desktop.RaiseToTop(b);
  ASSERT_TRUE(on.turner.FindBrowser(kind));
  EXPECT_EQ(on.current(), "http://b/");
  (void)a;
}

TEST(CurrentBrowser, NoBrowserKindFails) {
  TurnerOnDesktop on;
  on.scene.OpenWindow(BrowserKind::kInternetExplorer, Page("http://a/"));
  // A kind of -1 matches no browser kind, so discovery fails even with an Internet Explorer window
  // open.
  EXPECT_FALSE(on.turner.FindBrowser(-1));
  EXPECT_EQ(on.current(), "(none)");
}

// --- Version probe -------------------------------------------------------------------------------

using Root = Registry::Root;
constexpr const char* kIeKey = "SOFTWARE\\Microsoft\\Internet Explorer";

// With no key anywhere the result is 6. The digits before the first dot are read, or the whole
// text when it has no dot. Empty text, a leading blank, a sign, a leading dot or a number too
// large all give 7, and so does a machine key without the value.
TEST(IeVersionProbe, ReadsTheMajorVersion) {
  struct {
    const char* scenario;
    std::optional<std::string> machine;  // nullopt: no key; "<absent>": key without value
    std::optional<std::string> user;
    int expected;
  } cases[] = {
      {"no key anywhere", std::nullopt, std::nullopt, 6},
      {"machine", "8.0.7600.16385", std::nullopt, 8},
      {"IE 6 with its long version", "6.0.2900.5512", std::nullopt, 6},
      {"newer versions keep 9 in Version", "9.11.19041.0", std::nullopt, 9},
      {"a version without dots", "11", std::nullopt, 11},
      {"user when the machine key is missing", std::nullopt, "7.0.5730.13", 7},
      {"the machine key wins", "8.0", "9.0", 8},
      {"machine key without the value: empty, so 7; the user key is not read", "<absent>",
       "9.0", 7},
      {"empty text", "", std::nullopt, 7},
      {"not a number", "abc", std::nullopt, 7},
      {"a number with a blank", " 8.0", std::nullopt, 7},
      {"a sign", "-1.0", std::nullopt, 7},
      {"too large", "99999999999.0", std::nullopt, 7},
      {"a dot first", ".8", std::nullopt, 7},
  };
  for (const auto& c : cases) {
    testing::FakeRegistry registry;
    // nullopt creates nothing. "<absent>" creates the key without a Version value, and any other
    // text is stored as Version.
    auto put = [&](Root root, const std::optional<std::string>& value) {
      if (!value) return;
      if (*value == "<absent>") registry.AddKey(root, kIeKey);
      else registry.SetString(root, kIeKey, "Version", *value);
    };
    put(Root::kLocalMachine, c.machine);
    put(Root::kCurrentUser, c.user);
    EXPECT_EQ(ProbeIeMajorVersion(registry), c.expected) << c.scenario;
    bool user_read = false;
    // The fake registry logs every read; the current-user key may be read only when the machine
    // key is missing.
    for (const auto& [root, key] : registry.reads) user_read |= root == Root::kCurrentUser;
    EXPECT_EQ(user_read, !c.machine.has_value()) << c.scenario;
  }
}

// --- Executable names ----------------------------------------------------------------------------

TEST(ProcessImageName, IsTheLowerCasedFileNameOfTheOwningProcess) {
  struct {
    const char* exe_file;
    const char* expected;
  } cases[] = {
      {"C:\\Program Files\\Maxthon\\Maxthon.exe", "maxthon.exe"},
      {"TTraveler.EXE", "ttraveler.exe"},
      {"D:GreenBrowser.exe", "greenbrowser.exe"},
      {"C:\\a:b\\c.exe", "c.exe"},
      {"\\\\?\\C:\\x\\ÄBC.EXE", "Äbc.exe"},
      {"C:\\dir\\", ""},
  };
  for (const auto& c : cases) {
    testing::FakeDesktop desktop;
    // StartProcess returns the new process id, which the window is then marked as owned by.
    std::uint32_t pid = desktop.StartProcess(c.exe_file);
    Window w = desktop.TopLevel("W");
    w.OwnedBy(pid);
    EXPECT_EQ(ProcessImageName(desktop, w), c.expected) << c.exe_file;
  }
}

TEST(ProcessImageName, EmptyWithoutAProcessEntry) {
  testing::FakeDesktop desktop;
  desktop.StartProcess("other.exe");
  Window unknown_process = desktop.TopLevel("W");
  // Id 4242 has no process entry, the second window has no owner, and window 0 is no window; each
  // case gives "".
  unknown_process.OwnedBy(4242);
  Window no_process = desktop.TopLevel("W");
  EXPECT_EQ(ProcessImageName(desktop, unknown_process), "");
  EXPECT_EQ(ProcessImageName(desktop, no_process), "");
  EXPECT_EQ(ProcessImageName(desktop, 0), "");
}

TEST(ProcessImageName, TheIdleProcessOwnsNoWindow) {
  testing::FakeDesktop desktop;
  // An entry for process 0 does exist, yet a window owned by process 0 still gives "".
  desktop.AddProcessEntry(0, "[System Process]");
  Window gone = desktop.TopLevel("IEFrame");
  gone.OwnedBy(0);
  EXPECT_EQ(ProcessImageName(desktop, gone), "");
}

}  // namespace
}  // namespace tovanel::pageturn
