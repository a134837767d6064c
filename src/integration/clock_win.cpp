/*
 * Reads the local calendar date from GetLocalTime, keeping year, month and day and dropping the
 * time of day.
 */
#include "integration/clock_win.h"

#include <windows.h>

namespace tovanel::integration {

std::chrono::year_month_day WinClock::Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return std::chrono::year_month_day{std::chrono::year(now.wYear), std::chrono::month(now.wMonth),
                                     std::chrono::day(now.wDay)};
}

}  // namespace tovanel::integration
