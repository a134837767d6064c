#include "base/codepage_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <span>

#include "chinese_code_page_win.h"

namespace tovanel {
namespace {

TEST(WinCodePage, FollowsTheSystemAnsiCodePage) {
  WinCodePage acp;
  ASSERT_EQ(GetACP(), 936u) << kNeedsChineseCodePage;
  const std::string next_gbk = "\xcf\xc2\xd2\xbb\xd2\xb3";
  EXPECT_EQ(acp.AnsiToUtf8(next_gbk), "下一页");
  EXPECT_EQ(acp.Utf8ToAnsi("下一页"), next_gbk);
}

TEST(WinCodePage, WidenAndNarrowRoundTrip) {
  EXPECT_EQ(Widen("下一页"), L"下一页");
  EXPECT_EQ(Narrow(L"上一页 Prev"), "上一页 Prev");
}

struct ExactCase {
  const char* utf8;
  std::optional<std::string> ansi;  // nullopt: the code page has no exact form
};

void ExpectExactForms(std::span<const ExactCase> cases) {
  WinCodePage acp;
  for (const ExactCase& c : cases) {
    EXPECT_EQ(acp.Utf8ToAnsiExact(c.utf8), c.ansi) << c.utf8;
    if (c.ansi) {
      EXPECT_EQ(acp.AnsiToUtf8(*c.ansi), c.utf8);
    }
  }
}

TEST(WinCodePage, ExactFormsInCodePage936RefuseLookAlikes) {
  ASSERT_EQ(GetACP(), 936u) << kNeedsChineseCodePage;
  const ExactCase cases[] = {
      {"", ""},
      {"下一页", "\xcf\xc2\xd2\xbb\xd2\xb3"},
      {"Café ü", "Caf\xa8\xa6 \xa8\xb9"},
      {"€", "\x80"},
      {"C:\\图片\\a.jpg", "C:\\\xcd\xbc\xc6\xac\\a.jpg"},
      {"¥ 100", std::nullopt},  // the plain conversion writes the full-width "￥"
      {"다음", std::nullopt},
      {"ｶﾅ", std::nullopt},
      {"a\xff", std::nullopt},  // not UTF-8
  };
  ExpectExactForms(cases);
}

// Run by the Wine tier in a process of its own under code page 1252 (LC_ALL=en_US.UTF-8).
TEST(WinCodePageCp1252, ExactFormsRefuseLookAlikes) {
  ASSERT_EQ(GetACP(), 1252u) << "needs code page 1252: run under Wine with LC_ALL=en_US.UTF-8";
  const ExactCase cases[] = {
      {"Café ü", "Caf\xe9 \xfc"}, {"Next »", "Next \xbb"},  {"€ 5 – ok", "\x80 5 \x96 ok"},
      {"¥ 100", "\xa5 100"},      {"Māori", std::nullopt},  {"ＡＢ", std::nullopt},
      {"∞", std::nullopt},        {"下一页", std::nullopt},
  };
  ExpectExactForms(cases);
  // Why the exact form matters: the plain conversion puts look-alikes in their place.
  EXPECT_EQ(WinCodePage().Utf8ToAnsi("Māori ＡＢ"), "Maori AB");
}

}  // namespace
}  // namespace tovanel
