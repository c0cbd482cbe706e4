// One line of a tool's output, built without the heap: the tools' one formatter of numbers,
// dates and times.
#pragma once

#include "quorvex/pluscode.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvex {

// The longest, a readable line of quorvex-decode that lists all 100 channel answers, takes
// under 600 characters.
struct OutputLine {
  std::array<char, 1024> characters; // only the first size are set
  std::size_t size = 0;
  std::string_view view() const { return {characters.data(), size}; }
};

// The appends are inline: a line is a dozen short pieces, most of them of a size known where
// they are appended, and each is then a few moves rather than a call.
inline void appendText(OutputLine &line, std::string_view text) {
  assert(text.size() <= line.characters.size() - line.size);
  text.copy(line.characters.data() + line.size, text.size());
  line.size += text.size();
}

inline void appendChar(OutputLine &line, char c) {
  assert(line.size < line.characters.size());
  line.characters[line.size++] = c;
}

// "00" to "99": numbers are written two digits a step, each pair one look-up.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The last two digits of value (0 or more).
inline void appendTwoDigits(OutputLine &line, std::int32_t value) {
  assert(value >= 0 && line.characters.size() - line.size >= 2);
  const auto pair = 2 * static_cast<std::size_t>(value % 100);
  line.characters[line.size] = kDigitPairs[pair];
  line.characters[line.size + 1] = kDigitPairs[pair + 1];
  line.size += 2;
}

// value (0 or more) in decimal, right-aligned in width columns. Forced inline: GCC kept it out
// of line, which cost quorvex-encode about 15 instructions a record (callgrind, make bench).
[[gnu::always_inline]] inline void appendNumber(OutputLine &line, std::int32_t value,
                                                std::size_t width = 0) {
  assert(value >= 0);
  auto rest = static_cast<std::uint32_t>(value);
  // Counted by comparisons, nearest first: most numbers written have one to three digits.
  const std::size_t count = rest < 10           ? 1
                            : rest < 100        ? 2
                            : rest < 1000       ? 3
                            : rest < 10000      ? 4
                            : rest < 100000     ? 5
                            : rest < 1000000    ? 6
                            : rest < 10000000   ? 7
                            : rest < 100000000  ? 8
                            : rest < 1000000000 ? 9
                                                : 10;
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

// "12/25/93": the date as mm/dd/yy.
inline void appendDate(OutputLine &line, const Date &date) {
  appendTwoDigits(line, date.month);
  appendChar(line, '/');
  appendTwoDigits(line, date.day);
  appendChar(line, '/');
  appendTwoDigits(line, date.year);
}

// " 8:00 p.m.": minutes after midnight in the time question's own terms, right-aligned in ten
// columns ("12:30 a.m." is the widest); 12:00 a.m. is midnight.
void appendTwelveHourTime(OutputLine &line, std::int32_t minutesAfterMidnight);

// "20:00": minutes after midnight as 24-hour HH:MM.
void appendClock(OutputLine &line, std::int32_t minutesAfterMidnight);

} // namespace quorvex
