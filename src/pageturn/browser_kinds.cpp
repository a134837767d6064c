/*
 * Holds the one table of supported browser kinds and serves it three ways: whole as a span, as
 * captions for the default-browser list, and by list position. A kind's position and its value are
 * the same number, so a stored setting indexes the table directly.
 */
#include "pageturn/browser_kinds.h"

#include <array>

namespace tovanel::pageturn {

namespace {

constexpr std::array<BrowserKindInfo, kBrowserKindCount> kKinds = {{
    {BrowserKind::kInternetExplorer, "IE", ""},
    {BrowserKind::kMaxthon, "傲游", ""},
    {BrowserKind::kTheWorld, "世界之窗", ""},
    {BrowserKind::kGreenBrowser, "绿色浏览器", ""},
    {BrowserKind::kTencentTraveler, "腾讯TT", ""},
    {BrowserKind::kMiniIe, "MiniIE", ""},
    {BrowserKind::kGoSurf, "GOSURF", ""},
    {BrowserKind::kThooe, "ThooE随E", ""},
    {BrowserKind::k360Secure, "360安全浏览器", ""},
    {BrowserKind::kCandy, "糖果浏览器", "Tango Browser;AfxWnd80su;Afx:00400000:3##3"},
    {BrowserKind::kWinning28, "Winning28浏览器", "TfmMain;MDIClient;TfmChildwin"},
    {BrowserKind::kHighSpeed, "极速浏览器", ""},
    {BrowserKind::kMars, "火星浏览器", "TGogoBrowserUI;TEnPanel##3;TPanel"},
    {BrowserKind::kZhongyi, "中易浏览器", "TfrmEnjoyIE;TPanel;TfrmBrowser"},
}};

// This is checked at compile time: each entry must sit at the index equal to its kind's value.
// Reordering the table or the enum then breaks the build instead of making BrowserKindAt return
// the wrong kind.
static_assert([] {
  for (size_t i = 0; i < kKinds.size(); ++i)
    if (static_cast<size_t>(kKinds[i].kind) != i) return false;
  return true;
}());

}  // namespace

std::span<const BrowserKindInfo> BrowserKinds() { return kKinds; }

std::vector<std::string> BrowserKindCaptions() {
  std::vector<std::string> captions;
  for (const BrowserKindInfo& kind : kKinds) captions.emplace_back(kind.caption);
  return captions;
}

const BrowserKindInfo* BrowserKindAt(int position) {
  if (position < 0 || position >= kBrowserKindCount) return nullptr;
  return &kKinds[size_t(position)];
}

}  // namespace tovanel::pageturn
