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

// What follows text[at] past the blanks there: a time's meridiem, if it has one.
std::string_view textAfterBlanks(std::string_view text, std::size_t at) {
  const std::size_t end = text.find_first_not_of(" \t", at);
  return end == std::string_view::npos ? std::string_view() : text.substr(end);
}

// MM after a colon at text[at] (at < text.size()): two digits, 00 to 59.
std::optional<std::int32_t> sixtiethsAfterColon(std::string_view text, std::size_t at) {
  if (text[at] != ':')
    return std::nullopt;
  const std::optional<std::int32_t> value = readDigits(text.substr(at + 1, 2), 2, 2);
  if (!value || *value > 59)
    return std::nullopt;
  return *value;
}

// The :MM and :SS that may follow the hours of a time at text[at]: minutes and seconds, and
// where they end. Without a colon, none of either.
struct MinutesAndSeconds {
  std::optional<std::int32_t> minutes;
  std::int32_t seconds = 0;
  std::size_t end = 0;
};

// Reads them into read, in place: a copy of them built a field at a time stalls on the wide
// load that reads it back. False when they are malformed.
bool readMinutesAndSeconds(std::string_view text, std::size_t at, MinutesAndSeconds &read) {
  read.end = at;
  if (at == text.size() || text[at] != ':')
    return true;
  read.minutes = sixtiethsAfterColon(text, at);
  if (!read.minutes)
    return false;
  read.end = at + 3;
  if (read.end < text.size() && text[read.end] == ':') {
    const std::optional<std::int32_t> seconds = sixtiethsAfterColon(text, read.end);
    if (!seconds)
      return false;
    read.seconds = *seconds;
    read.end += 3;
  }
  return true;
}

} // namespace

bool isMeridiemField(std::string_view field) { return readMeridiem(field).has_value(); }

std::optional<std::int32_t> readListingStart(std::string_view field) {
  // The clock: one or two digits, then :MM, :MM:SS or nothing.
  const DigitRun hour = leadingDigits(field, 2);
  if (hour.count < 1 || hour.count > 2)
    return std::nullopt;
  MinutesAndSeconds rest;
  if (!readMinutesAndSeconds(field, hour.count, rest))
    return std::nullopt;
  // Then the meridiem, attached or after blanks, or nothing at all.
  const std::string_view meridiem = textAfterBlanks(field, rest.end);
  std::optional<std::int32_t> minutes;
  if (meridiem.empty()) {
    if (rest.minutes && hour.value <= 23)
      minutes = 60 * hour.value + *rest.minutes;
  } else if (const std::optional<Half> half = readMeridiem(meridiem)) {
    minutes = minutesAfterMidnight({hour.value, rest.minutes.value_or(0), *half == Half::Pm});
  }
  if (!minutes)
    return std::nullopt;
  return 60 * *minutes + rest.seconds;
}

std::optional<std::int64_t> readListingLength(std::string_view field) {
  // Minutes of at most nine digits, or hours of at most seven, then :MM or :MM:SS.
  const DigitRun whole = leadingDigits(field, 9);
  if (whole.count < 1 || whole.count > 9)
    return std::nullopt;
  if (whole.count == field.size())
    return 60 * std::int64_t{whole.value};
  MinutesAndSeconds rest;
  if (whole.count > 7 || !readMinutesAndSeconds(field, whole.count, rest) || !rest.minutes)
    return std::nullopt;
  // A length typed 1:30 in a spreadsheet is a time of day to it, saved as "01:30:00 AM": a
  // morning's clock time, 12 for none, is that many hours and minutes.
  const bool morning = rest.end != field.size();
  if (morning && (readMeridiem(textAfterBlanks(field, rest.end)) != Half::Am || whole.value < 1 ||
                  whole.value > 12))
    return std::nullopt;
  return 3600 * std::int64_t{morning ? whole.value % 12 : whole.value} +
         60 * std::int64_t{*rest.minutes} + rest.seconds;
}

} // namespace quorvex
