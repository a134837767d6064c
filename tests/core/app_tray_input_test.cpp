#include "app/tray_input.h"

#include <gtest/gtest.h>

#include "testing/iconv_codepage.h"

namespace tovanel::app {
namespace {

// Each case is a sequence of shell events; 'd' press, 'u' release, 'D' double click, 't' the
// double-click time elapsing. The expected text marks with '!' the events that report a click.
TEST(TrayClickTracker, ReportsOneClickAfterTheDoubleClickTimeOrAtALateRelease) {
  struct Case { const char* events; const char* clicks; } cases[] = {
      {"dut", "..!"},          // a click: reported when the time has passed
      {"dtu", "..!"},          // held longer: reported at the release
      {"duDut", "....."},      // a double click reports nothing...
      {"duDutdut", ".......!"},  // ...and the next single click works again
      {"dudu", "...."},        // a second press in time without the shell's message
      {"t", "."},              // a stray timer
      {"u", "."},
      {"dutdut", "..!..!"},
  };
  for (const auto& c : cases) {
    TrayClickTracker tracker;
    std::string got;
    for (const char* e = c.events; *e; ++e) {
      bool click = false;
      switch (*e) {
        case 'd': tracker.Press(); break;
        case 'u': click = tracker.Release(); break;
        case 'D': tracker.DoubleClick(); break;
        case 't': click = tracker.TimerElapsed(); break;
      }
      got += click ? '!' : '.';
    }
    EXPECT_EQ(got, c.clicks) << c.events;
  }
}

TEST(TrayClickTracker, AsksForTheTimerOnlyAtTheFirstPress) {
  TrayClickTracker tracker;
  EXPECT_TRUE(tracker.Press());
  tracker.Release();
  EXPECT_FALSE(tracker.Press());
}

TEST(CutTrayHint, KeepsAtMost127AnsiBytesWithoutSplittingACharacter) {
  testing::IconvCodePage gbk;
  EXPECT_EQ(CutTrayHint("Tovanel:换页热键有效", gbk), "Tovanel:换页热键有效");
  std::string ascii(130, 'x');
  EXPECT_EQ(CutTrayHint(ascii, gbk), std::string(127, 'x'));
  // 63 Chinese characters are 126 bytes in GBK; the 64th would make 128.
  std::string chinese;
  for (int i = 0; i < 70; ++i) chinese += "页";
  std::string cut = CutTrayHint(chinese, gbk);
  EXPECT_EQ(cut.size(), 63u * 3);
  EXPECT_EQ(gbk.Utf8ToAnsi(cut).size(), 126u);
  EXPECT_EQ(CutTrayHint("x" + chinese, gbk), "x" + cut);  // 1 + 126 = 127 bytes
}

}  // namespace
}  // namespace tovanel::app
