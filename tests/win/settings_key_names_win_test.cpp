/*
 * Checks WinKeyNames, which asks the current keyboard layout for key names, together with
 * FormatShortcut, KeyNameOf and ParseShortcut, and checks ProgramFolder. A shortcut is a
 * virtual-key code combined with modifier flags. Fixed keys get their names from a table,
 * punctuation gets the layout's name, and a key without a scan code gives empty text. The
 * round-trip test formats Ctrl with each code from 8 to 255 and parses the text back.
 */
#include "settings/key_names_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "settings/program_folder_win.h"
#include "settings/shortcut_text.h"

namespace tovanel {
namespace {

TEST(WinKeyNames, FixedNamesComeFromTheTableAndOthersFromTheLayout) {
  WinKeyNames layout;
  EXPECT_EQ(FormatShortcut(kCtrlFlag | VK_F5, layout), "Ctrl+F5");
  EXPECT_EQ(FormatShortcut(kShiftFlag | VK_NUMPAD5, layout), "Shift+5");
  EXPECT_EQ(FormatShortcut(VK_PRIOR, layout), "PgUp");
  EXPECT_EQ(FormatShortcut(kAltFlag | VK_F24, layout), "Alt+F24");
  // Punctuation keys carry the layout's names (a US layout under the test display).
  for (BYTE vk : {VK_OEM_1, VK_OEM_2, VK_OEM_3, VK_OEM_4, VK_OEM_5, VK_OEM_6, VK_OEM_7,
                  VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_MINUS, VK_OEM_PLUS}) {
    UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    // Keys that the layout maps to no scan code are skipped, since they have no name.
    if (scan == 0) continue;
    std::string name = layout.NameOfKey(vk);
    EXPECT_FALSE(name.empty()) << int(vk);
    EXPECT_EQ(KeyNameOf(vk, layout), name);
    EXPECT_EQ(FormatShortcut(kCtrlFlag | vk, layout), "Ctrl+" + name);
  }
  // These two expectations hold only under a US layout.
  EXPECT_EQ(layout.NameOfKey(VK_OEM_1), ";");
  EXPECT_EQ(layout.NameOfKey(VK_OEM_COMMA), ",");
}

TEST(WinKeyNames, KeysWithoutAScanCodeHaveNoNameAndNoText) {
  WinKeyNames layout;
  for (BYTE vk : {BYTE(0), BYTE(VK_LBUTTON), BYTE(0xFF)}) {
    ASSERT_EQ(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC), 0u) << int(vk);
    EXPECT_EQ(layout.NameOfKey(vk), "");
    EXPECT_EQ(FormatShortcut(kCtrlFlag | vk, layout), "");
  }
}

TEST(WinKeyNames, LayoutNamedShortcutsReadBack) {
  WinKeyNames layout;
  int checked = 0;
  for (int vk = 8; vk <= 255; ++vk) {
    std::string text = FormatShortcut(Shortcut(kCtrlFlag | vk), layout);
    if (text.empty()) continue;
    Shortcut back = ParseShortcut(text, layout);
    // Keys sharing a name read back as the lowest code of that name; it must name the same.
    EXPECT_EQ(FormatShortcut(back, layout), text) << vk;
    // Parsing must restore exactly the Ctrl flag and no other modifier.
    EXPECT_EQ(back & kModifierMask, kCtrlFlag) << vk;
    ++checked;
  }
  // More than 100 named codes, so that a layout giving almost no names cannot let the loop pass
  // trivially.
  EXPECT_GT(checked, 100);
}

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
  std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
  std::string executable = ExecutablePath();
  EXPECT_EQ(executable.substr(0, folder.size()), folder);
  // No backslash after the folder part, so the executable sits directly in that folder.
  EXPECT_EQ(executable.find('\\', folder.size()), std::string::npos);
  EXPECT_TRUE(executable.ends_with(".exe"));
}

}  // namespace
}  // namespace tovanel
