// The time question: hh:00|30 a|p answers and their parser.
#pragma once

#include "console/input.h"
#include "dialogue/parse_result.h"

#include <cstdint>

namespace quorvex {

struct ClockTime {
  std::int32_t hour = 0;     // 1 to 12 as typed
  std::int32_t minutes = 0;  // 0 or 30
  std::int32_t meridiem = 0; // 1 a.m., 2 p.m.
  bool operator==(const ClockTime &) const = default;
};

// Asks until a valid time is given.
ClockTime askTime();

// Hour, minutes and meridiem of a time answer whose characters after contentLength are blanks;
// reports a rejection (but for an all-blank one).
ParseResult<ClockTime> parseTime(const AnswerLine &answer,
                                 std::size_t contentLength = kAnswerLength);

} // namespace quorvex
