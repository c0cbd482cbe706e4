// The START and LENGTH fields of a listing record: a time of day in 24-hour or 12-hour form,
// and a length in minutes or in hours and minutes.
#include "listing/listing_time.h"

#include "listing/digits_field.h"

#include <array>

namespace quorvex {

namespace {

// Which half of the day a meridiem names, or nothing.
enum class Half { Am, Pm };

std::optional<Half> readMeridiem(std::string_view text) {
  std::array<char, 4> letters{};
  if (text.empty() || text.size() > letters.size())
    return std::nullopt;
  // ASCII letters in lower case, inline: the C library's tolower is a call a character.
  for (std::size_t i = 0; i < text.size(); ++i)
    letters[i] =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
  // "a", "am" or "a.m.", or the same with p, checked a letter at a time.
  const std::size_t n = text.size();
  const bool form = n == 1 || (n == 2 && letters[1] == 'm') ||
                    (n == 4 && letters[1] == '.' && letters[2] == 'm' && letters[3] == '.');
  if (form && letters[0] == 'a')
    return Half::Am;
  if (form && letters[0] == 'p')
    return Half::Pm;
  return std::nullopt;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool isMeridiemField(std::string_view field) { return readMeridiem(field).has_value(); }

std::optional<std::int32_t> readListingStart(std::string_view field) {
  // The clock: one or two digits, then :MM or nothing.
  std::size_t at = 0;
  while (at < field.size() && isDigit(field[at]))
    ++at;
  const std::optional<std::int32_t> hour = readDigits(partOf(field, 0, at), 1, 2);
  if (!hour)
    return std::nullopt;
  std::optional<std::int32_t> minutes;
  if (at < field.size() && field[at] == ':') {
    minutes = readDigits(partOf(field, at + 1, 2), 2, 2);
    if (!minutes)
      return std::nullopt;
    at += 3;
  }
  // Then the meridiem, attached or after blanks, or nothing at all.
  std::string_view rest = partOf(field, at);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
    rest.remove_prefix(1);
  if (rest.empty()) {
    if (!minutes || *hour > 23 || *minutes > 59)
      return std::nullopt;
    return 60 * *hour + *minutes;
  }
  const std::optional<Half> half = readMeridiem(rest);
  if (!half || *hour < 1 || *hour > 12 || minutes.value_or(0) > 59)
    return std::nullopt;
  return 60 * (*hour % 12 + (*half == Half::Pm ? 12 : 0)) + minutes.value_or(0);
}

std::optional<std::int32_t> readListingLength(std::string_view field) {
  // A few characters: looked through here rather than by a call of the library's search.
  std::size_t colon = 0;
  while (colon < field.size() && field[colon] != ':')
    ++colon;
  if (colon == field.size())
    return readDigits(field, 1, 9);
  const std::optional<std::int32_t> hours = readDigits(partOf(field, 0, colon), 1, 7);
  const std::optional<std::int32_t> minutes = readDigits(partOf(field, colon + 1), 2, 2);
  if (!hours || !minutes || *minutes > 59)
    return std::nullopt;
  return 60 * *hours + *minutes;
}

} // namespace quorvex
