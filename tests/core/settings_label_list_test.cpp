#include "settings/label_list_file.h"

#include <gtest/gtest.h>

namespace tovanel {
namespace {

using namespace std::string_literals;
using Items = std::vector<std::string>;

TEST(LabelListFile, SplitsAtEveryKindOfLineEnd) {
  struct Case { std::string bytes; Items items; } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"b\nA\nc", {"b", "A", "c"}},              // file order; sorting is the list's business
      {"a\n\n", {"a", ""}},                      // two line ends: one empty item after the last
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"\n\na", {"", "", "a"}},
      {"a\r\r\nb", {"a", "", "b"}},              // lone CR, then CR LF
      {"a\n\rb", {"a", "", "b"}},                // LF then a lone CR: two line ends
      {" a \t\r\n", {" a \t"}},                  // blanks are part of the item
      {"a\0b\r\nc"s, {"a"}},                     // a NUL ends the reading
      {"a\r\n\0b"s, {"a"}},
      {"\0a"s, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLabelLines(c.bytes), c.items) << c.bytes;
}

TEST(LabelListFile, WritesCrLfAfterEveryItem) {
  EXPECT_EQ(JoinLabelLines({}), "");
  EXPECT_EQ(JoinLabelLines({"a"}), "a\r\n");
  EXPECT_EQ(JoinLabelLines({"", "a", ""}), "\r\na\r\n\r\n");
  for (const Items& items : {Items{}, Items{"x"}, Items{"", "b", ""}, Items{"下一页", "Next"}})
    EXPECT_EQ(SplitLabelLines(JoinLabelLines(items)), items);
}

}  // namespace
}  // namespace tovanel
