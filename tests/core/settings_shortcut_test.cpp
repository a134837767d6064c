/*
 * Tests the conversion between Shortcut codes and text against a fake keyboard layout. A Shortcut
 * holds a key code in its low bits and modifier flags above them: 0x2000 for Shift, 0x4000 for
 * Ctrl and 0x8000 for Alt, written as prefixes in that order. FormatShortcut names keys from a
 * fixed table and asks the layout about the rest. ParseShortcut reverses this and returns 0 when
 * the text names no key.
 */
#include "settings/shortcut_text.h"

#include <gtest/gtest.h>

#include "testing/fake_key_names.h"

namespace tovanel {
namespace {

// A layout that names a few keys outside the fixed table, as GetKeyNameText would.
testing::FakeKeyNames Layout() {
  // Maps codes to the names the layout returns. A code that is neither here nor in the fixed table
  // has no name.
  return testing::FakeKeyNames({{0x10, "Shift"},
                                {0x13, "Pause"},
                                {0x6A, "Num *"},
                                {0xBA, ";"},
                                {0xBB, "="},
                                {0xC0, "`"},
                                {0xDC, "\\"},
                                {0xF0, "Ä"}});
}

// Keypad digit codes 0x60 to 0x69 are named like the main-row digits, so 0x65 formats as "5".
TEST(FormatShortcut, NamesEveryKeyOfTheFixedTableAndAsksTheLayoutForTheRest) {
  const testing::FakeKeyNames layout = Layout();
  struct Case { Shortcut shortcut; const char* text; } cases[] = {
      {0x08, "BkSp"}, {0x09, "Tab"}, {0x0D, "Enter"}, {0x1B, "Esc"},
      {0x20, "Space"}, {0x21, "PgUp"}, {0x22, "PgDn"}, {0x23, "End"}, {0x24, "Home"},
      {0x25, "Left"}, {0x26, "Up"}, {0x27, "Right"}, {0x28, "Down"},
      {0x2D, "Ins"}, {0x2E, "Del"},
      {'0', "0"}, {'9', "9"}, {'A', "A"}, {'Q', "Q"}, {'Z', "Z"},
      {0x60, "0"}, {0x65, "5"}, {0x69, "9"},          // keypad digits: main-row names
      {0x70, "F1"}, {0x7B, "F12"}, {0x87, "F24"},
      {0x6A, "Num *"}, {0xBA, ";"}, {0xDC, "\\"},   // from the layout
      {0x4000 | 'Q', "Ctrl+Q"},
      {0x2000 | 0x4000 | 0x74, "Shift+Ctrl+F5"},
      {0x8000 | 0x2000 | 'A', "Shift+Alt+A"},
      {0xE000 | 0x2E, "Shift+Ctrl+Alt+Del"},
      {0x8000 | 0xC0, "Alt+`"},
      {0x4000 | 0x65, "Ctrl+5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatShortcut(c.shortcut, layout), c.text) << std::hex << c.shortcut;
}

// An unnamed key makes the whole text empty, and modifier flags with key 0 do not produce a prefix
// on their own.
TEST(FormatShortcut, AKeyWithoutNameGivesEmptyTextEvenWithModifiers) {
  const testing::FakeKeyNames layout = Layout();
  for (Shortcut shortcut : {Shortcut(0), Shortcut(0x4000), Shortcut(0xE000 | 0xFF),
                             Shortcut(0x2000 | 0x0C), Shortcut(0x5B)})
    EXPECT_EQ(FormatShortcut(shortcut, layout), "") << std::hex << shortcut;
}

// Prefixes may repeat and come in any order and case, and a repeated prefix sets its flag only
// once. Key names match without regard to ASCII case and may contain a blank, as in "Num *".
TEST(ParseShortcut, ReadsPrefixesInAnyOrderCaseAndRepetition) {
  const testing::FakeKeyNames layout = Layout();
  struct Case { const char* text; Shortcut shortcut; } cases[] = {
      {"Ctrl+Q", 0x4000 | 'Q'},
      {"ctrl+q", 0x4000 | 'Q'},
      {"^S", 0x4000 | 'S'},
      {"^s", 0x4000 | 'S'},
      {"A", 'A'},
      {"a", 'A'},
      {"Shift+Ctrl+F5", 0x6000 | 0x74},
      {"alt+ctrl+SHIFT+f5", 0xE000 | 0x74},
      {"Ctrl+Ctrl+^X", 0x4000 | 'X'},
      {"Alt+Alt+Tab", 0x8000 | 0x09},
      {"Shift+pgdn", 0x2000 | 0x22},
      {"BKSP", 0x08},
      {"f24", 0x87},
      {"Num *", 0x6A},            // a layout name
      {"Ctrl+num *", 0x4000 | 0x6A},
      {"Shift", 0x10},            // the layout's name of the Shift key itself
      {"Ctrl+=", 0x4000 | 0xBB},
      {"Ctrl+Ä", 0x4000 | 0xF0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseShortcut(c.text, layout), c.shortcut) << c.text;
}

// Leftover text after the key name, surrounding blanks, "-" instead of "+", an unknown prefix or a
// prefix with no key each give 0. "ä" also fails although the layout has "Ä", so case folding does
// not reach that letter here.
TEST(ParseShortcut, GivesZeroForTextsThatNameNoKey) {
  const testing::FakeKeyNames layout = Layout();
  for (const char* text : {"", "Ctrl+", "^", "Shift+Alt+", "Ctrl+Qx", "Ctrl Q", " Ctrl+Q",
                           "Ctrl+Q ", "Win+Q", "F25", "Ctrl-Q", "Num 5", "+", "ä"})
    EXPECT_EQ(ParseShortcut(text, layout), 0) << text;
}

// Parsing cannot tell keypad digits from main-row digits. So 0x4000|0x65 formats as "Ctrl+5" and
// parses back as 0x4000|'5'.
TEST(ParseShortcut, KeypadDigitsReadBackAsMainRowDigits) {
  const testing::FakeKeyNames layout = Layout();
  for (int digit = 0; digit <= 9; ++digit) {
    const Shortcut keypad = Shortcut(0x4000 | (0x60 + digit));
    std::string text = FormatShortcut(keypad, layout);
    EXPECT_EQ(text, "Ctrl+" + std::to_string(digit));
    EXPECT_EQ(ParseShortcut(text, layout), 0x4000 | ('0' + digit));
  }
}

// The name lookup scans codes upward from 8 and takes the first match. So 0xC1 beats 0xDE, the
// fixed 'A' (0x41) beats 0xE2, and 0x07 is never reached.
TEST(ParseShortcut, TakesTheLowestCodeWhoseNameMatches) {
  // Two layout keys with the same name: the lower code wins, whatever the order asked.
  testing::FakeKeyNames layout({{0xDE, "'"}, {0xC1, "'"}});
  EXPECT_EQ(ParseShortcut("'", layout), 0xC1);
  // A layout name equal to a fixed name cannot shadow the fixed key with the lower code.
  testing::FakeKeyNames clash({{0xE2, "A"}, {0x07, "Z"}});
  EXPECT_EQ(ParseShortcut("A", clash), 'A');
  // Codes below 8 are never tried.
  EXPECT_EQ(ParseShortcut("Z", clash), 'Z');
}

TEST(ShortcutText, EveryNamedShortcutWithAUniqueNameRoundTrips) {
  const testing::FakeKeyNames layout = Layout();
  for (int code = 8; code <= 255; ++code) {
    if (code >= 0x60 && code <= 0x69) continue;  // keypad digits share the main-row names
    // For every named key that is not a keypad digit, each of these modifier sets must survive
    // format then parse unchanged; this relies on names being unique within Layout().
    for (Shortcut flags : {0x0000, 0x2000, 0x4000, 0x8000, 0x6000, 0xE000}) {
      Shortcut shortcut = Shortcut(flags | code);
      std::string text = FormatShortcut(shortcut, layout);
      if (text.empty()) continue;
      EXPECT_EQ(ParseShortcut(text, layout), shortcut) << text;
    }
  }
}

}  // namespace
}  // namespace tovanel
