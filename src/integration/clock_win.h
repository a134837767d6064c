#pragma once
#include "integration/clock.h"

namespace tovanel::integration {

// The date of the system's local time.
class WinClock final : public ClockPort {
 public:
  std::chrono::year_month_day Today() override;
};

}  // namespace tovanel::integration
