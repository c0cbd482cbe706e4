// One line of a tool's output, built without the heap: the tools' one formatter of numbers,
// dates and times.
#include "records/output_line.h"

namespace quorvex {

void appendTwelveHourTime(OutputLine &line, std::int32_t minutesAfterMidnight) {
  const TwelveHourTime time = twelveHourTime(minutesAfterMidnight);
  appendNumber(line, time.hour, 2);
  appendChar(line, ':');
  appendTwoDigits(line, time.minutes);
  appendText(line, time.pm ? " p.m." : " a.m.");
}

void appendClock(OutputLine &line, std::int32_t minutesAfterMidnight) {
  appendTwoDigits(line, minutesAfterMidnight / 60);
  appendChar(line, ':');
  appendTwoDigits(line, minutesAfterMidnight % 60);
}

} // namespace quorvex
