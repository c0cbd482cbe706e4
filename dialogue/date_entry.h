// The date question: mm/dd/yy answers, their parser and the calendar checks.
#pragma once

#include "console/input.h"
#include "dialogue/parse_result.h"

#include <cstdint>
#include <optional>

namespace quorvex {

// A date as the date question takes it: the year by its last two digits.
struct CalendarDate {
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::int32_t year = 0; // 0 to 99
  bool operator==(const CalendarDate &) const = default;
};

// Asks until a valid date is given; nothing for the all-blank answer, the request to end.
std::optional<CalendarDate> askDate();

// Month, day and year of a date answer (never all blanks) whose characters after contentLength
// are blanks; reports a rejection.
ParseResult<CalendarDate> parseDate(const AnswerLine &answer,
                                    std::size_t contentLength = kAnswerLength);

// The calendar checks in order, the two-digit year standing for 1969 to 2068; reports the
// first that fails with its message.
bool checkDate(const CalendarDate &date);

} // namespace quorvex
