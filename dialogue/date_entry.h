// The date question: mm/dd/yy answers, their parser and the calendar checks.
#pragma once

#include "console/input.h"
#include "dialogue/parse_result.h"

#include <cstdint>
#include <optional>

namespace quorvex {

struct CalendarDate {
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::int32_t year = 0; // the last two digits
  bool operator==(const CalendarDate &) const = default;
};

// Asks until a valid date is given; nothing for the all-blank answer, the request to end.
std::optional<CalendarDate> askDate();

// Month, day and year of a date answer (never all blanks); reports a rejection.
ParseResult<CalendarDate> parseDate(const AnswerLine &answer);

// The calendar checks in order; reports the first that fails.
bool checkDate(const CalendarDate &date);

} // namespace quorvex
