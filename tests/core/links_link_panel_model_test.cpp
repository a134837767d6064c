#include "links/link_panel_model.h"

#include <gtest/gtest.h>

#include "testing/fake_text_measure.h"

namespace tovanel::links {
namespace {

using testing::FakeTextMeasure;

constexpr LayoutMetrics kMetrics{2, 5, 4};
constexpr int kLineHeight = 10;

// `count` links "link0" ... one a line (a vertical link page), plus entries beyond them that the
// page does not show (as an image-map area would be).
DisplayPage ListPage(int count, int hidden_entries = 0) {
  DisplayPage page;
  for (int i = 0; i < count; ++i) {
    page.lines.push_back({{{"link" + std::to_string(i), i}}, true});
    page.links.push_back({"link" + std::to_string(i), "http://x/" + std::to_string(i)});
  }
  for (int i = 0; i < hidden_entries; ++i) page.links.push_back({"hidden", "http://hidden/"});
  return page;
}

struct LinkPanelModelTest : ::testing::Test {
  // A client area 40 wide and `viewport` high.
  void Show(DisplayPage page, int viewport) {
    model.SetPage(std::move(page));
    model.LayOut(40, viewport, kMetrics, measure);
  }
  FakeTextMeasure measure{kLineHeight};
  LinkPanelModel model;
};

TEST_F(LinkPanelModelTest, HitTestingFindsTheLinkUnderAPoint) {
  // "x [ab] {cd}" : x at 2..3, blank, link 0 "ab" at 4..6, blank, link 1 "cd" at 7..9.
  DisplayPage page;
  page.lines.push_back({{{"x ", -1}, {"ab", 0}, {" ", -1}, {"cd", 1}}, false});
  page.lines.push_back({{{"中文", 1}}, true});  // list item: text from 2 + 4 = 6 to 10
  page.links = {{"ab", "http://a/"}, {"cd", "http://c/"}};
  Show(std::move(page), 100);
  struct Case {
    int x, y, link;
  } cases[] = {
      {4, 5, 0},   {5, 14, 0},   {6, 5, -1},   // the blank between two links belongs to neither
      {7, 9, 1},   {10, 20, -1},               // right of the list item's text
      {2, 7, -1},  {0, 7, -1},   {4, 4, -1},   // plain text, margin, above the first line
      {6, 15, 1},  {9, 24, 1},   {3, 15, -1},  // the list item's text; its bullet is no link
      {50, 5, -1}, {4, 200, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(model.LinkAt(c.x, c.y), c.link) << c.x << "," << c.y;
}

TEST_F(LinkPanelModelTest, HitTestingFollowsTheScrollOffset) {
  Show(ListPage(20), 30);
  ASSERT_EQ(model.LinkAt(8, 5), 0);
  EXPECT_TRUE(model.ScrollTo(45));
  EXPECT_EQ(model.LinkAt(8, 0), 4);   // page y 45: line 4 (top 45)
  EXPECT_EQ(model.LinkAt(8, 29), 6);  // page y 74
  EXPECT_EQ(model.LinkAt(8, 30), -1);  // line 7 is there, but below the client area
  EXPECT_EQ(model.LinkAt(8, -1), -1);  // line 3, above it
  const Box box = model.ToClient(model.layout().link_bounds[4]);
  EXPECT_EQ((std::array{box.left, box.top, box.bottom}), (std::array{6, 0, 10}));
}

TEST_F(LinkPanelModelTest, ScrollMath) {
  Show(ListPage(20), 50);  // content 5 + 200 + 5 = 210, so at most 160
  EXPECT_EQ(model.max_offset(), 160);
  struct Step {
    const char* what;
    std::function<bool(LinkPanelModel&)> act;
    bool changed;
    int offset;
  } steps[] = {
      {"up at the top", [](auto& m) { return m.ScrollLines(-1); }, false, 0},
      {"a line down", [](auto& m) { return m.ScrollLines(1); }, true, 10},
      {"a page down", [](auto& m) { return m.ScrollPages(1); }, true, 50},  // 50 - one line
      {"far down", [](auto& m) { return m.ScrollTo(1000); }, true, 160},
      {"down at the end", [](auto& m) { return m.ScrollLines(3); }, false, 160},
      {"wheel notch up, 3 lines", [](auto& m) { return m.Wheel(120, 3); }, true, 130},
      {"wheel notch down", [](auto& m) { return m.Wheel(-120, 3); }, true, 160},
      {"a third of a notch up", [](auto& m) { return m.Wheel(40, 3); }, true, 150},
      {"half a notch at 1 line", [](auto& m) { return m.Wheel(60, 1); }, false, 150},
      {"the other half", [](auto& m) { return m.Wheel(60, 1); }, true, 140},
      {"half up, then down", [](auto& m) { return m.Wheel(60, 1) || m.Wheel(-60, 1); }, false, 140},
      {"page per notch", [](auto& m) { return m.Wheel(120, -1); }, true, 100},
      {"wheel off", [](auto& m) { return m.Wheel(120, 0); }, false, 100},
      {"to the top", [](auto& m) { return m.ScrollTo(-5); }, true, 0},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(step.act(model), step.changed) << step.what;
    EXPECT_EQ(model.offset(), step.offset) << step.what;
  }
}

TEST_F(LinkPanelModelTest, ShortPagesDoNotScroll) {
  Show(ListPage(2), 100);
  EXPECT_EQ(model.max_offset(), 0);
  EXPECT_FALSE(model.ScrollPages(1));
  EXPECT_FALSE(model.Wheel(-360, 3));
  EXPECT_EQ(model.offset(), 0);
}

TEST_F(LinkPanelModelTest, FocusMovesInDocumentOrderAndStaysInView) {
  Show(ListPage(10, 1), 30);  // entry 10 is not shown and never takes the focus
  struct Step {
    FocusMove move;
    bool can, changed;
    int focus, offset;
  } steps[] = {
      {FocusMove::kNext, true, true, 0, 0},  // from none: the first
      {FocusMove::kNext, true, true, 1, 0},
      {FocusMove::kNext, true, true, 2, 10},      // line 2 (25..35) and the margin below
      {FocusMove::kNext, true, true, 3, 20},      // line 3 (35..45)
      {FocusMove::kPrevious, true, true, 2, 20},  // already in view
      {FocusMove::kLast, true, true, 9, 80},      // line 9 (95..105): the end of the page
      {FocusMove::kNext, false, false, 9, 80},    // the last stays: Tab leaves the panel
      {FocusMove::kFirst, true, true, 0, 0},      // line 0 with the margin above
      {FocusMove::kPrevious, false, false, 0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("move " + std::to_string(int(s.move)) + " to " + std::to_string(s.focus));
    EXPECT_EQ(model.CanMove(s.move), s.can);
    EXPECT_EQ(model.MoveFocus(s.move), s.changed);
    EXPECT_EQ(model.focus(), s.focus);
    EXPECT_EQ(model.offset(), s.offset);
  }
  EXPECT_FALSE(model.SetFocus(10));
  EXPECT_TRUE(model.SetFocus(-1));
  EXPECT_EQ(model.focus(), -1);
}

TEST_F(LinkPanelModelTest, FromNoFocusBackwardsStartsAtTheLast) {
  Show(ListPage(3), 100);
  EXPECT_TRUE(model.CanMove(FocusMove::kPrevious));
  EXPECT_TRUE(model.MoveFocus(FocusMove::kPrevious));
  EXPECT_EQ(model.focus(), 2);
  Show(DisplayPage{}, 100);
  EXPECT_EQ(model.focus(), -1);
  EXPECT_FALSE(model.CanMove(FocusMove::kNext));
  EXPECT_FALSE(model.MoveFocus(FocusMove::kFirst));
}

TEST_F(LinkPanelModelTest, ANewPageKeepsOffsetAndFocusAsFarAsItCan) {
  Show(ListPage(20), 50);
  model.MoveFocus(FocusMove::kLast);
  model.SetHover(3);
  ASSERT_EQ(model.offset(), 160);
  Show(ListPage(25), 50);  // the watch added five links
  EXPECT_EQ(model.offset(), 160);
  EXPECT_EQ(model.focus(), 19);
  EXPECT_EQ(model.hover(), -1);
  Show(ListPage(3), 50);  // a new drop with fewer links
  EXPECT_EQ(model.offset(), 0);
  EXPECT_EQ(model.focus(), -1);
}

TEST_F(LinkPanelModelTest, ResizingReflowsAndKeepsTheOffsetInRange) {
  DisplayPage page;
  page.lines.push_back({{{"aaaa bbbb cccc dddd", 0}}, false});
  page.links = {{"a", "http://a/"}};
  Show(page, 10);
  EXPECT_EQ(model.layout().content_height, 5 + 10 + 5);  // one line at width 40
  model.LayOut(8, 10, kMetrics, measure);                // 4 units a line
  EXPECT_EQ(model.layout().content_height, 5 + 40 + 5);
  EXPECT_TRUE(model.ScrollTo(40));
  model.LayOut(40, 10, kMetrics, measure);
  EXPECT_EQ(model.offset(), 10);
}

TEST_F(LinkPanelModelTest, HoverReportsChanges) {
  Show(ListPage(2), 100);
  EXPECT_TRUE(model.SetHover(1));
  EXPECT_FALSE(model.SetHover(1));
  EXPECT_TRUE(model.SetHover(-1));
}

}  // namespace
}  // namespace tovanel::links
