// The calendar rules of a date with a two-digit year, without any output.
#include "dialogue/date_rules.h"

namespace quorvex {

namespace {

std::int32_t daysInMonth(std::int32_t month) {
  switch (month) {
  case 2:
    return 29;
  case 4:
  case 6:
  case 9:
  case 11:
    return 30;
  default:
    return 31;
  }
}

} // namespace

std::optional<DateFault> findDateFault(const CalendarDate &date) {
  if (date.month < 1 || date.month > 12)
    return DateFault::MonthInvalid;
  if (date.day < 1 || date.day > daysInMonth(date.month))
    return DateFault::DayInvalid;
  if (date.year < 0 || date.year > 99)
    return DateFault::YearInvalid;
  // A two-digit year divisible by 4 is a leap year, 00 included.
  if (date.month == 2 && date.day == 29 && date.year % 4 != 0)
    return DateFault::NoFebruary29;
  return std::nullopt;
}

} // namespace quorvex
