// The fields of a listing line: the date in its three forms, the PlusCode, and how a field is
// quoted in a message.
#include "decode/listing_fields.h"

#include <cstddef>

namespace quorvex {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number in text, which must be 1 to maxDigits digits and nothing else.
std::optional<std::int32_t> readDigits(std::string_view text, std::size_t minDigits,
                                       std::size_t maxDigits) {
  if (text.size() < minDigits || text.size() > maxDigits)
    return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text) {
    if (!isDigit(c))
      return std::nullopt;
    value = 10 * value + (c - '0');
  }
  return value;
}

// The three parts of text around two separators.
struct DateParts {
  // cppcheck-suppress unusedStructMember ; read through the optional that holds the parts
  std::string_view first, second, third;
};

std::optional<DateParts> splitDate(std::string_view text, char separator) {
  const std::size_t one = text.find(separator);
  if (one == std::string_view::npos)
    return std::nullopt;
  const std::size_t two = text.find(separator, one + 1);
  if (two == std::string_view::npos || text.find(separator, two + 1) != std::string_view::npos)
    return std::nullopt;
  return DateParts{text.substr(0, one), text.substr(one + 1, two - one - 1), text.substr(two + 1)};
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

std::optional<std::int32_t> readPlusCode(std::string_view field) {
  if (field.empty() || field.front() == '0')
    return std::nullopt;
  return readDigits(field, 1, 6);
}

std::string quoteField(std::string_view field, std::size_t fullLength) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string quoted = "'";
  for (const char c : field.substr(0, kQuotedLength)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && c != '\\' && c != '\'') {
      quoted += c;
      continue;
    }
    quoted += "\\x";
    quoted += kHex[byte / 16];
    quoted += kHex[byte % 16];
  }
  quoted += '\'';
  if (fullLength > kQuotedLength)
    quoted += "...";
  return quoted;
}

} // namespace quorvex
