/*
 * Tests the integer and boolean conversions for INI values. ParseIniInteger accepts decimal with
 * an optional minus sign, or hexadecimal after 0x, 0X or $. Blanks, a plus sign, signed
 * hexadecimal and anything outside 32 bits give nullopt, and ReadIniInteger then returns its
 * fallback. Hexadecimal wraps into the signed range, so $FFFFFFFF is -1.
 */
#include "settings/ini_values.h"

#include <gtest/gtest.h>

namespace tovanel {
namespace {

TEST(IniInteger, ReadsDecimalAndTheThreeHexadecimalPrefixes) {
  // Leading zeros are allowed in both forms; "0x000000010" has nine digits but still fits, giving
  // 16.
  struct Case { const char* text; int value; } cases[] = {
      {"0", 0}, {"7", 7}, {"-1", -1}, {"-0", 0}, {"0013", 13},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"0x3", 3}, {"0X1f", 31}, {"$A", 10}, {"$ff", 255}, {"0x0", 0},
      {"$FFFFFFFF", -1}, {"0x80000000", -2147483647 - 1}, {"0x000000010", 16},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ParseIniInteger(c.text).has_value()) << c.text;
    EXPECT_EQ(*ParseIniInteger(c.text), c.value) << c.text;
  }
}

TEST(IniInteger, AnyOtherTextGivesTheDefault) {
  for (const char* text : {"", "true", "false", "12abc", " 5", "5 ", "+5", "-", "--1", "0x",
                           "$", "0x-1", "-0x3", "-$3", "0xg", "$1 ", "1.5", "1e3", "x3", "٣",
                           "2147483648", "-2147483649", "0x100000000", "$1FFFFFFFF", "0b1"}) {
    EXPECT_FALSE(ParseIniInteger(text).has_value()) << text;
    EXPECT_EQ(ReadIniInteger(text, 42), 42) << text;
  }
}

// Any parsed integer other than zero is true. Text that does not parse, such as "true" or "",
// gives back the fallback.
TEST(IniBoolean, IsAnIntegerOtherThanZero) {
  struct Case { const char* text; bool fallback; bool value; } cases[] = {
      {"1", false, true},     {"0", true, false},     {"2", false, true},
      {"-1", false, true},    {"0x3", false, true},   {"$0", true, false},
      {"true", false, false}, {"true", true, true},   {"yes", false, false},
      {"", true, true},       {"", false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadIniBoolean(c.text, c.fallback), c.value) << c.text;
}

TEST(IniValues, AreWrittenAsPlainDecimalAndOneOrZero) {
  EXPECT_EQ(FormatIniInteger(0), "0");
  EXPECT_EQ(FormatIniInteger(-1), "-1");
  EXPECT_EQ(FormatIniInteger(13), "13");
  EXPECT_EQ(FormatIniBoolean(true), "1");
  EXPECT_EQ(FormatIniBoolean(false), "0");
}

}  // namespace
}  // namespace tovanel
