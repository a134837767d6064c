#include "links/link_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "testing/fake_text_measure.h"

namespace tovanel::links {
namespace {

using testing::FakeTextMeasure;

constexpr LayoutMetrics kNoMargins{0, 0, 2};

// A line of runs written as "plain[link text]plain{second link}": [] is link 0, {} link 1;
// "~" stands for a non-breaking space, a leading "* " makes a list item.
DisplayLine LineOf(std::string_view notation) {
  DisplayLine line;
  if (notation.starts_with("* ")) {
    line.list_item = true;
    notation.remove_prefix(2);
  }
  int link = -1;
  std::string text;
  auto flush = [&] {
    if (!text.empty()) line.runs.push_back({text, link});
    text.clear();
  };
  for (char c : notation) {
    if (c == '[' || c == '{' || c == ']' || c == '}') {
      flush();
      link = c == '[' ? 0 : c == '{' ? 1 : -1;
    } else if (c == '~') {
      text += "\u00A0";
    } else {
      text += c;
    }
  }
  flush();
  return line;
}

DisplayPage PageOf(std::initializer_list<std::string_view> lines) {
  DisplayPage page;
  for (std::string_view line : lines) page.lines.push_back(LineOf(line));
  page.links = {{"first", "http://a/"}, {"second", "http://b/"}};
  return page;
}

// The layout written back in the notation of LineOf, lines joined by "/".
std::string Written(const Layout& layout) {
  std::map<int, std::string> lines;
  for (const Piece& piece : layout.pieces) {
    std::string& line = lines[piece.box.top];
    if (piece.bullet) {
      line += "* ";
      continue;
    }
    std::string text = piece.text;
    for (size_t at; (at = text.find("\u00A0")) != std::string::npos;) text.replace(at, 2, "~");
    if (piece.link == 0) text = "[" + text + "]";
    if (piece.link == 1) text = "{" + text + "}";
    line += text;
  }
  std::string out;
  for (int top = 0; top < layout.content_height; top += layout.line_height) {
    if (top > 0) out += "/";
    out += lines[top];
  }
  return out;
}

TEST(LinkLayout, WrapsLatinAtBlanksAndChineseBetweenCharacters) {
  struct Case {
    const char* line;
    int width;
    const char* expected;
  } cases[] = {
      {"hello world foo", 11, "hello world/foo"},
      {"hello world foo", 5, "hello/world/foo"},
      {"hello world foo", 15, "hello world foo"},
      {"abcdefghij", 4, "abcd/efgh/ij"},         // a word wider than the line breaks anywhere
      {"ab cdefghij", 4, "ab/cdef/ghij"},        // after going to a line of its own
      {"下一页上一页", 7, "下一页/上一页"},      // Chinese: two units a character
      {"下一页上一页", 1, "下/一/页/上/一/页"},  // at least one character a line
      {"中文，好", 4, "中/文，/好"},             // the comma stays with its character
      {"abc中文def", 5, "abc中/文def"},
      {"[下一页]~~ {上一页}~~", 9, "[下一页]~~/{上一页}~~"},
      {"[下一页]~~ {上一页}~~", 5, "[下一]/[页]~~/{上一}/{页}~~"},  // "页" keeps its spaces
      {"[甲]~~ {乙}~~ [丙]~~", 9, "[甲]~~ {乙}~~/[丙]~~"},          // non-breaking spaces glue
      {"[甲]~~ {乙}~~ [丙]~~", 6, "[甲]~~/{乙}~~/[丙]~~"},  // the blank that ends a line goes
      {"[Hello World]", 6, "[Hello]/[World]"},              // a link wraps with its text
      {"a    b", 3, "a/b"},                                 // a wrapped line starts with no blank
      {"* [ab cd ef]", 8, "* [ab cd]/[ef]"},                // a list item: the bullet, then indent
      {"", 5, ""},                                          // an empty line keeps its height
  };
  for (const Case& c : cases) {
    FakeTextMeasure measure;
    const Layout layout = LayOutPage(PageOf({c.line}), c.width, kNoMargins, measure);
    EXPECT_EQ(Written(layout), c.expected) << c.line << " at width " << c.width;
  }
}

TEST(LinkLayout, PlacesPiecesInPixels) {
  FakeTextMeasure measure(10);
  const LayoutMetrics metrics{3, 5, 4};
  // Line 1: "x " then link 0 "ab cd" wrapping to line 2; line 3 empty; line 4 a list item
  // holding link 1.
  const Layout layout =
      LayOutPage(PageOf({"x [ab cd]", "", "* {中}"}), 3 + 6 + 3, metrics, measure);
  ASSERT_EQ(layout.line_height, 10);
  EXPECT_EQ(layout.content_height, 5 + 4 * 10 + 5);
  ASSERT_EQ(layout.pieces.size(), 5u);
  const Piece& x = layout.pieces[0];
  EXPECT_EQ(x.text, "x ");
  EXPECT_EQ((std::array{x.box.left, x.box.top, x.box.right, x.box.bottom}),
            (std::array{3, 5, 5, 15}));
  const Piece& ab = layout.pieces[1];
  EXPECT_EQ(ab.text, "ab");  // the blank that ends the line is not drawn
  EXPECT_EQ((std::array{ab.box.left, ab.box.right}), (std::array{5, 7}));
  const Piece& cd = layout.pieces[2];
  EXPECT_EQ((std::array{cd.box.left, cd.box.top, cd.box.right}), (std::array{3, 15, 5}));
  const Piece& bullet = layout.pieces[3];
  EXPECT_TRUE(bullet.bullet);
  EXPECT_EQ((std::array{bullet.box.left, bullet.box.top, bullet.box.right, bullet.box.bottom}),
            (std::array{3, 35, 7, 45}));
  const Piece& han = layout.pieces[4];
  EXPECT_EQ((std::array{han.box.left, han.box.right, han.link}), (std::array{7, 9, 1}));
  // Each link knows its pieces and the box around them.
  EXPECT_EQ(layout.link_pieces[0], (std::vector<int>{1, 2}));
  EXPECT_EQ(layout.link_pieces[1], (std::vector<int>{4}));
  const Box& bounds = layout.link_bounds[0];
  EXPECT_EQ((std::array{bounds.left, bounds.top, bounds.right, bounds.bottom}),
            (std::array{3, 5, 7, 25}));
}

TEST(LinkLayout, MeasuresEachCharacterOnce) {
  FakeTextMeasure measure;
  DisplayPage page;
  for (int i = 0; i < 200; ++i) page.lines.push_back(LineOf("[下一页 next]"));
  page.links = {{"x", "y"}};
  const Layout layout = LayOutPage(page, 100, kNoMargins, measure);
  EXPECT_EQ(layout.link_pieces[0].size(), 200u);
  EXPECT_EQ(measure.questions, 8);  // 下 一 页 blank n e x t
}

}  // namespace
}  // namespace tovanel::links
