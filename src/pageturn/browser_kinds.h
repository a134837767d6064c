#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovanel::pageturn {

// The supported browsers. The value is the position of the caption in the default-browser list
// and the number stored in the settings.
enum class BrowserKind : int {
  kInternetExplorer = 0,
  kMaxthon = 1,
  kTheWorld = 2,
  kGreenBrowser = 3,
  kTencentTraveler = 4,
  kMiniIe = 5,
  kGoSurf = 6,
  kThooe = 7,
  k360Secure = 8,
  kCandy = 9,
  kWinning28 = 10,
  kHighSpeed = 11,
  kMars = 12,
  kZhongyi = 13,
};

struct BrowserKindInfo {
  BrowserKind kind;
  std::string_view caption;            // its entry in the default-browser list
  std::string_view window_class_path;  // set for the kinds found by a class path walk only
};

inline constexpr int kBrowserKindCount = 14;

// Every kind, in list order (the position equals the kind's value).
std::span<const BrowserKindInfo> BrowserKinds();
// The captions in list order, to fill the default-browser list.
std::vector<std::string> BrowserKindCaptions();
// The kind at a list position; nullptr for a position outside the table (no selection, say).
const BrowserKindInfo* BrowserKindAt(int position);

}  // namespace tovanel::pageturn
