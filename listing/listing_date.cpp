// The DATE field of a listing, in its three forms, checked by the calendar rule.
#include "listing/listing_date.h"

#include "listing/digits_field.h"

#include <array>
#include <cstddef>
#include <optional>

namespace quorvex {

namespace {

// The three parts of text around two separators.
struct DateParts {
  // cppcheck-suppress unusedStructMember ; read through the optional that holds the parts
  std::string_view first, second, third;
};

std::optional<DateParts> splitDate(std::string_view text, char separator) {
  std::array<std::size_t, 2> at{};
  std::size_t found = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == separator) {
      if (found == at.size())
        return std::nullopt;
      at[found++] = i;
    }
  if (found != at.size())
    return std::nullopt;
  return DateParts{text.substr(0, at[0]), text.substr(at[0] + 1, at[1] - at[0] - 1),
                   text.substr(at[1] + 1)};
}

// Year, month and day of the field's form, unchecked.
std::optional<Date> parseDateForm(std::string_view field) {
  if (const std::optional<DateParts> us = splitDate(field, '/')) {
    const auto month = readDigits(us->first, 1, 2);
    const auto day = readDigits(us->second, 1, 2);
    const bool fullYear = us->third.size() == 4;
    const auto year = readDigits(us->third, fullYear ? 4 : 2, fullYear ? 4 : 2);
    if (!month || !day || !year)
      return std::nullopt;
    return Date{fullYear ? *year : expandTwoDigitYear(*year), *month, *day};
  }
  if (const std::optional<DateParts> iso = splitDate(field, '-')) {
    const auto year = readDigits(iso->first, 4, 4);
    const auto month = readDigits(iso->second, 1, 2);
    const auto day = readDigits(iso->third, 1, 2);
    if (!month || !day || !year)
      return std::nullopt;
    return Date{*year, *month, *day};
  }
  return std::nullopt;
}

} // namespace

std::variant<Date, std::string_view> readListingDate(std::string_view field) {
  const std::optional<Date> date = parseDateForm(field);
  if (!date)
    return "not a date (mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd)";
  if (const std::optional<DateFault> fault = findDateFault(*date))
    return errorText(*fault);
  return *date;
}

} // namespace quorvex
