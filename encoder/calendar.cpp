// The calendar rule: which dates are days of the Gregorian calendar, and two-digit years.
#include "quorvex/pluscode.h"

namespace quorvex::inline v1 {

namespace {

// The longest the month can be: 29 for February, whose leap day is checked on its own.
std::int32_t longestMonthLength(std::int32_t month) {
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

bool isLeapYear(std::int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

} // namespace

std::optional<DateFault> findDateFault(const Date &date) noexcept {
  if (date.month < 1 || date.month > 12)
    return DateFault::MonthInvalid;
  if (date.day < 1 || date.day > longestMonthLength(date.month))
    return DateFault::DayInvalid;
  if (date.year < 1 || date.year > 9999)
    return DateFault::YearInvalid;
  if (date.month == 2 && date.day == 29 && !isLeapYear(date.year))
    return DateFault::NoFebruary29;
  return std::nullopt;
}

bool isValidDate(const Date &date) noexcept { return !findDateFault(date); }

std::optional<std::int32_t> expandTwoDigitYear(std::int32_t twoDigitYear) noexcept {
  if (twoDigitYear < 0 || twoDigitYear > 99)
    return std::nullopt;
  return twoDigitYear >= 69 ? 1900 + twoDigitYear : 2000 + twoDigitYear;
}

} // namespace quorvex::inline v1
