/*
 * Breaks an instant into local calendar fields through localtime_r, which fills the caller's own
 * buffer.
 */
#include "platform/system/clock.h"

#include <ctime>

namespace veldomark {

DateTime ToLocalTime(std::chrono::system_clock::time_point instant) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0; an offset of 19800 seconds becomes 330 minutes.
  return {.year = local.tm_year + 1900,
          .month = local.tm_mon + 1,
          .day = local.tm_mday,
          .hour = local.tm_hour,
          .minute = local.tm_min,
          .second = local.tm_sec,
          .utc_offset_minutes = static_cast<int>(local.tm_gmtoff / 60)};
}

DateTime LocalNow() { return ToLocalTime(std::chrono::system_clock::now()); }

}  // namespace veldomark
