#include "base/codepage_win.h"

#include <windows.h>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tovanel
