// One line of a tool's output, built without the heap: the tools' one formatter of numbers,
// dates and times.
#include "listing/output_line.h"

#include <cassert>

namespace quorvex {

void appendText(OutputLine &line, std::string_view text) {
  assert(text.size() <= line.characters.size() - line.size);
  text.copy(line.characters.data() + line.size, text.size());
  line.size += text.size();
}

void appendChar(OutputLine &line, char c) {
  assert(line.size < line.characters.size());
  line.characters[line.size++] = c;
}

void appendNumber(OutputLine &line, std::int32_t value, std::size_t width) {
  std::array<char, 10> digits{};
  std::size_t count = 0;
  do {
    digits[digits.size() - ++count] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (; width > count; --width)
    appendChar(line, ' ');
  appendText(line, std::string_view(digits.data() + digits.size() - count, count));
}

void appendTwoDigits(OutputLine &line, std::int32_t value) {
  appendChar(line, static_cast<char>('0' + value / 10 % 10));
  appendChar(line, static_cast<char>('0' + value % 10));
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
