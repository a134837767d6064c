#pragma once
#include <chrono>

namespace tovanel::integration {

// Port: the calendar date of the local time.
class ClockPort {
 public:
  virtual ~ClockPort() = default;
  virtual std::chrono::year_month_day Today() = 0;
};

}  // namespace tovanel::integration
