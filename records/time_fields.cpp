// The START and LENGTH fields of a record: a time of day in 24-hour or 12-hour form,
// and a length in minutes or in hours and minutes.
#include "records/time_fields.h"

#include "io/numbers.h"
#include "quorvex/pluscode.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace quorvex {

namespace {

// Which half of the day a meridiem names.
enum class Half { Am, Pm };

// The half of the day that text names, or nothing.
std::optional<Half> readMeridiem(std::string_view text) {
  // "a", "am" or "a.m.", or the same with p, in any case.
  const auto isLetter = [&](std::size_t i, char lowerCase) {
    return text[i] == lowerCase || text[i] == lowerCase - 'a' + 'A';
  };
  const std::size_t n = text.size();
  const bool form = n == 1 || (n == 2 && isLetter(1, 'm')) ||
                    (n == 4 && text[1] == '.' && isLetter(2, 'm') && text[3] == '.');
  if (form && isLetter(0, 'a'))
    return Half::Am;
  if (form && isLetter(0, 'p'))
    return Half::Pm;
  return std::nullopt;
}

// The digits at the head of text: their number and how many there are, reading at most limit
// + 1 of them, so that a count past limit tells of too many (and the number is then not read).
struct DigitRun {
  std::int32_t value = 0;
  std::size_t count = 0;
};

DigitRun leadingDigits(std::string_view text, std::size_t limit) {
  assert(limit <= 9);
  std::uint32_t value = 0; // ten digits wrap round, and their count refuses them
  std::size_t count = 0;
  while (count < text.size() && count <= limit && isDecimalDigit(text[count]))
    value = 10 * value + static_cast<std::uint32_t>(text[count++] - '0');
  return {static_cast<std::int32_t>(value), count};
}

// MM after a colon at text[at] (at < text.size()): two digits.
std::optional<std::int32_t> minutesAfterColon(std::string_view text, std::size_t at) {
  if (text.size() - at < 3 || text[at] != ':' || !isDecimalDigit(text[at + 1]) ||
      !isDecimalDigit(text[at + 2]))
    return std::nullopt;
  return 10 * (text[at + 1] - '0') + (text[at + 2] - '0');
}

} // namespace

bool isMeridiemField(std::string_view field) { return readMeridiem(field).has_value(); }

std::optional<std::int32_t> readListingStart(std::string_view field) {
  // The clock: one or two digits, then :MM or nothing.
  const DigitRun hour = leadingDigits(field, 2);
  if (hour.count < 1 || hour.count > 2)
    return std::nullopt;
  std::size_t at = hour.count;
  std::optional<std::int32_t> minutes;
  if (at < field.size() && field[at] == ':') {
    minutes = minutesAfterColon(field, at);
    if (!minutes)
      return std::nullopt;
    at += 3;
  }
  // Then the meridiem, attached or after blanks, or nothing at all.
  std::string_view rest = field;
  rest.remove_prefix(at);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
    rest.remove_prefix(1);
  if (rest.empty()) {
    if (!minutes || hour.value > 23 || *minutes > 59)
      return std::nullopt;
    return 60 * hour.value + *minutes;
  }
  const std::optional<Half> half = readMeridiem(rest);
  if (!half)
    return std::nullopt;
  return minutesAfterMidnight({hour.value, minutes.value_or(0), *half == Half::Pm});
}

std::optional<std::int32_t> readListingLength(std::string_view field) {
  // Minutes of at most nine digits, or hours of at most seven, a colon and two digits.
  const DigitRun whole = leadingDigits(field, 9);
  if (whole.count < 1 || whole.count > 9)
    return std::nullopt;
  if (whole.count == field.size())
    return whole.value;
  const std::optional<std::int32_t> minutes = minutesAfterColon(field, whole.count);
  if (whole.count > 7 || !minutes || *minutes > 59 || field.size() != whole.count + 3)
    return std::nullopt;
  return 60 * whole.value + *minutes;
}

} // namespace quorvex
