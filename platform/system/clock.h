// The calendar time.
#pragma once

#include <chrono>

namespace veldomark {

struct DateTime {
  int year = 0;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int utc_offset_minutes = 0;  ///< Positive east of Greenwich.
};

/// The instant as the clock on the user's wall shows it.
DateTime ToLocalTime(std::chrono::system_clock::time_point instant);
DateTime LocalNow();

}  // namespace veldomark
