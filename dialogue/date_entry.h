// The date question: mm/dd/yy answers, their parser and the calendar checks.
#pragma once

#include "console/input.h"
#include "dialogue/date_rules.h"
#include "dialogue/parse_result.h"

#include <cstdint>
#include <optional>

namespace quorvex {

// Asks until a valid date is given; nothing for the all-blank answer, the request to end.
std::optional<CalendarDate> askDate();

// Month, day and year of a date answer (never all blanks); reports a rejection.
ParseResult<CalendarDate> parseDate(const AnswerLine &answer);

// The calendar checks in order; reports the first that fails with its message.
bool checkDate(const CalendarDate &date);

} // namespace quorvex
