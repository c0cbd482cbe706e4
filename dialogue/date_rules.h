// The calendar rules of a date with a two-digit year, without any output.
#pragma once

#include <cstdint>
#include <optional>

namespace quorvex {

struct CalendarDate {
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::int32_t year = 0; // the last two digits
  bool operator==(const CalendarDate &) const = default;
};

// The calendar checks, each with the message that reports it.
enum class DateFault { MonthInvalid, DayInvalid, YearInvalid, NoFebruary29 };

// The first check, in order, that the date fails; nothing for a valid date.
std::optional<DateFault> findDateFault(const CalendarDate &date);

} // namespace quorvex
