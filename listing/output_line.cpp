// One line of a tool's output, built without the heap: the tools' one formatter of numbers,
// dates and times.
#include "listing/output_line.h"

namespace quorvex {

void appendNumber(OutputLine &line, std::int32_t value, std::size_t width) {
  assert(value >= 0);
  auto rest = static_cast<std::uint32_t>(value);
  std::size_t count = 1;
  for (std::uint32_t power = 10; count < 10 && rest >= power; power *= 10)
    ++count;
  const std::size_t columns = width > count ? width : count;
  assert(columns <= line.characters.size() - line.size);
  // The digits from the right-hand column leftwards, two a step, then the blanks before them.
  char *const start = line.characters.data() + line.size;
  char *at = start + columns;
  for (; rest >= 100; rest /= 100) {
    const std::size_t pair = 2 * std::size_t{rest % 100};
    *--at = kDigitPairs[pair + 1];
    *--at = kDigitPairs[pair];
  }
  if (rest >= 10) {
    const std::size_t pair = 2 * std::size_t{rest};
    *--at = kDigitPairs[pair + 1];
    *--at = kDigitPairs[pair];
  } else {
    *--at = static_cast<char>('0' + rest);
  }
  while (at > start)
    *--at = ' ';
  line.size += columns;
}

void appendDate(OutputLine &line, const Date &date) {
  appendTwoDigits(line, date.month);
  appendChar(line, '/');
  appendTwoDigits(line, date.day);
  appendChar(line, '/');
  appendTwoDigits(line, date.year);
}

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
