// The browser object behind a view window, kept from one turn to the next.
#include "engine/view_browser_reuse.h"

#include <gtest/gtest.h>

#include "testing/fake_browser.h"

namespace tovanel::engine {
namespace {

using testing::FakeBrowser;

struct Views {
  Views() {
    engine.ServeView(1, tab1);
    engine.ServeView(2, tab2);
  }
  int fetches() const { return int(engine.views_asked.size()); }
  // The address of the page the object found for `view` shows, after one call on it.
  std::string Shows(WindowHandle view) {
    Engine::ViewResult found = reuse.BrowserFromView(view);
    if (found.status != 0 || !found.browser) return "(none)";
    return found.browser->LocationUrl().value_or("(unreadable)");
  }

  std::shared_ptr<FakeBrowser> tab1 = FakeBrowser::Showing("http://one/");
  std::shared_ptr<FakeBrowser> tab2 = FakeBrowser::Showing("http://two/");
  testing::FakeEngine engine;
  ViewBrowserReuse reuse{[this](WindowHandle view) { return engine.BrowserFromView(view); }};
};

TEST(ViewBrowserReuse, KeepsTheObjectWhileTheViewWindowStaysTheSame) {
  Views views;
  EXPECT_EQ(views.Shows(1), "http://one/");
  EXPECT_EQ(views.Shows(1), "http://one/");
  EXPECT_EQ(views.Shows(1), "http://one/");
  EXPECT_EQ(views.fetches(), 1);
  // The tab's object outlives its pages.
  views.tab1->address = "http://one/page2";
  EXPECT_EQ(views.Shows(1), "http://one/page2");
  EXPECT_EQ(views.fetches(), 1);
}

TEST(ViewBrowserReuse, FetchesAgainForAnotherViewWindow) {
  Views views;
  EXPECT_EQ(views.Shows(1), "http://one/");
  EXPECT_EQ(views.Shows(2), "http://two/");
  EXPECT_EQ(views.Shows(1), "http://one/");
  EXPECT_EQ(views.fetches(), 3);
}

TEST(ViewBrowserReuse, AFailedCallOnAKeptObjectIsTriedOnceMoreOnAFreshOne) {
  Views views;
  EXPECT_EQ(views.Shows(1), "http://one/");
  // The window now hosts another object (the browser started anew behind the same window); the
  // kept one no longer answers.
  auto restarted = FakeBrowser::Showing("http://one/restarted");
  views.engine.ServeView(1, restarted);
  views.tab1->address.reset();
  EXPECT_EQ(views.Shows(1), "http://one/restarted");
  EXPECT_EQ(views.fetches(), 2);
  EXPECT_EQ(views.Shows(1), "http://one/restarted");  // and that one is kept from now on
  EXPECT_EQ(views.fetches(), 2);
}

TEST(ViewBrowserReuse, AFailedCallOnAFreshObjectStandsAndTheNextTurnFetches) {
  Views views;
  views.tab1->has_document = false;
  Engine::ViewResult found = views.reuse.BrowserFromView(1);
  ASSERT_EQ(found.status, 0);
  EXPECT_EQ(found.browser->GetDocument(), nullptr);
  EXPECT_EQ(views.fetches(), 1) << "a fresh object's answer is not asked for again";
  views.tab1->has_document = true;
  EXPECT_NE(views.reuse.BrowserFromView(1).browser->GetDocument(), nullptr);
  EXPECT_EQ(views.fetches(), 2);
}

TEST(ViewBrowserReuse, AViewThatServesNoObjectFailsAndKeepsNothing) {
  Views views;
  EXPECT_EQ(views.Shows(1), "http://one/");
  views.engine.StopServing(1);
  EXPECT_EQ(views.Shows(2), "http://two/");
  EXPECT_EQ(views.Shows(1), "(none)");
  Engine::ViewResult failed = views.reuse.BrowserFromView(7);
  EXPECT_NE(failed.status, 0);
  EXPECT_EQ(failed.browser, nullptr);
  views.reuse.Forget();
  EXPECT_EQ(views.Shows(2), "http://two/");
  EXPECT_EQ(views.fetches(), 5);
}

}  // namespace
}  // namespace tovanel::engine
