// The DATE field of a record, in its three forms, checked by the calendar rule.
#include "records/date_field.h"

#include "io/numbers.h"
#include "records/refusals.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace quorvex {

namespace {

// The three numbers of a date field and their digit counts, around two separators of one
// kind; nothing for anything else. A part longer than four digits is no part of any form, and
// its digit count refuses it.
struct DateParts {
  std::array<std::int32_t, 3> value{};
  std::array<std::size_t, 3> digits{};
  char separator = 0;
};

// Fills parts in place, as a copy of them built a field at a time stalls on the wide load
// that reads it back; false for a field of no form.
bool splitDate(std::string_view field, DateParts &parts) {
  for (std::size_t part = 0; part < 3; ++part) {
    if (part > 0) {
      // Then a separator, the same both times.
      if (field.empty() || (field.front() != '/' && field.front() != '-') ||
          (part == 2 && field.front() != parts.separator))
        return false;
      parts.separator = field.front();
      field.remove_prefix(1);
    }
    const DigitRun run = leadingDigits(field, 4);
    parts.value[part] = run.value;
    parts.digits[part] = run.count;
    field.remove_prefix(run.count);
  }
  return field.empty();
}

bool inRange(std::size_t digits, std::size_t least, std::size_t most) {
  return digits >= least && digits <= most;
}

} // namespace

std::optional<Date> readListingDateForm(std::string_view field) {
  DateParts parts;
  if (!splitDate(field, parts))
    return std::nullopt;
  const auto &[value, digits, separator] = parts;
  if (separator == '/') {
    // mm/dd/yy or mm/dd/yyyy
    if (!inRange(digits[0], 1, 2) || !inRange(digits[1], 1, 2) ||
        (digits[2] != 2 && digits[2] != 4))
      return std::nullopt;
    return Date{digits[2] == 4 ? value[2] : expandTwoDigitYear(value[2]).value_or(0), value[0],
                value[1]};
  }
  // yyyy-mm-dd
  if (digits[0] != 4 || !inRange(digits[1], 1, 2) || !inRange(digits[2], 1, 2))
    return std::nullopt;
  return Date{value[0], value[1], value[2]};
}

std::variant<Date, std::string_view> readListingDate(std::string_view field) {
  const std::optional<Date> date = readListingDateForm(field);
  if (!date)
    return refusalText(Refusal::NotADate);
  if (const std::optional<DateFault> fault = findDateFault(*date))
    return errorText(*fault);
  return *date;
}

} // namespace quorvex
