// A time of day in minutes after midnight and in the recorder's 12-hour terms.
#include "quorvex/pluscode.h"

#include "encoder/digits.h"

namespace quorvex::inline v1 {

TwelveHourTime twelveHourTime(std::int32_t minutesAfterMidnight) noexcept {
  const std::int32_t minutes = floorMod(minutesAfterMidnight, 24 * 60);
  const std::int32_t hour = minutes / 60 % 12; // 0 for the twelfth hour of each half day
  return {hour == 0 ? 12 : hour, minutes % 60, minutes >= 12 * 60};
}

std::optional<std::int32_t> minutesAfterMidnight(const TwelveHourTime &time) noexcept {
  if (time.hour < 1 || time.hour > 12 || time.minutes < 0 || time.minutes > 59)
    return std::nullopt;
  return 60 * (time.hour % 12 + (time.pm ? 12 : 0)) + time.minutes;
}

} // namespace quorvex::inline v1
