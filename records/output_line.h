// One line of a tool's output, built without the heap: the tools' one formatter of numbers,
// dates and times.
#pragma once

#include "io/numbers.h"
#include "quorvex/pluscode.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quorvex {

// Room for the longest line that a tool writes: a decoded code's channels up to the highest
// that may be listed (at most 100 answers of a map and 156 channels above 100, about 1,600
// characters), with the rest of its line or row.
struct OutputLine {
  std::array<char, 2048> characters; // only the first size are set
  std::size_t size = 0;
  std::string_view view() const { return {characters.data(), size}; }
};

inline void appendText(OutputLine &line, std::string_view text) {
  assert(text.size() <= line.characters.size() - line.size);
  text.copy(line.characters.data() + line.size, text.size());
  line.size += text.size();
}

inline void appendChar(OutputLine &line, char c) {
  assert(line.size < line.characters.size());
  line.characters[line.size++] = c;
}

// The last two digits of value (0 or more), a 0 before a single one.
inline void appendTwoDigits(OutputLine &line, std::int32_t value) {
  assert(value >= 0);
  appendChar(line, static_cast<char>('0' + value / 10 % 10));
  appendChar(line, static_cast<char>('0' + value % 10));
}

// value in decimal, right-aligned in width columns, or in as many as it takes: written in
// place, and moved only when it is narrower than width.
template <std::integral T> void appendNumber(OutputLine &line, T value, std::size_t width = 0) {
  const std::span<char> room = std::span(line.characters).subspan(line.size);
  const std::optional<std::size_t> size = writeDecimal(value, room);
  assert(size && width <= room.size());
  if (*size < width)
    alignRight(room.first(width), *size);
  line.size += std::max(*size, width);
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
