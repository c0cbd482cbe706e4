// The date question: mm/dd/yy answers, their parser and the calendar checks.
#include "dialogue/date_entry.h"

#include "console/free_numbers.h"
#include "console/output.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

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

std::optional<CalendarDate> askDate() {
  for (;;) {
    printText(TextName::DatePrompt);
    const AnswerLine answer = readAnswerLine();
    if (isBlankAnswer(answer))
      return std::nullopt;
    const ParseResult<CalendarDate> date = parseDate(answer);
    if (date && checkDate(*date))
      return date;
  }
}

ParseResult<CalendarDate> parseDate(const AnswerLine &answer) {
  if (std::count(answer.begin(), answer.end(), '/') != 2) {
    printText(TextName::DateSeparatorsMissing);
    return std::nullopt;
  }
  // Compact the answer to its digits and slashes, remembering where the slashes land.
  AnswerLine text{};
  std::size_t length = 0;
  std::array<std::size_t, 2> slashAt{};
  std::size_t slashes = 0;
  for (const char c : answer) {
    if (c == ' ')
      continue;
    if (c == '/') {
      slashAt[slashes++] = length;
    } else if (c < '0' || c > '9') {
      printText(TextName::DateFormInvalid, answerText(answer));
      return std::nullopt;
    }
    text[length++] = c;
  }
  // Exactly two digits after the second slash.
  if (length != slashAt[1] + 3) {
    printText(TextName::DateFormInvalid, answerText(answer));
    return std::nullopt;
  }
  const std::string_view compact(text.data(), length);
  return CalendarDate{readNumberField(compact.substr(0, slashAt[0])),
                      readNumberField(compact.substr(slashAt[0] + 1, slashAt[1] - slashAt[0] - 1)),
                      readNumberField(compact.substr(slashAt[1] + 1))};
}

bool checkDate(const CalendarDate &date) {
  if (date.month < 1 || date.month > 12) {
    printText(TextName::MonthInvalid, date.month);
    return false;
  }
  if (date.day < 1 || date.day > daysInMonth(date.month)) {
    printText(TextName::DayInvalid, date.day);
    return false;
  }
  if (date.year < 0 || date.year > 99) {
    printText(TextName::YearInvalid, date.year);
    return false;
  }
  // A two-digit year divisible by 4 is a leap year, 00 included.
  if (date.month == 2 && date.day == 29 && date.year % 4 != 0) {
    printText(TextName::NoFebruary29, date.year);
    return false;
  }
  return true;
}

} // namespace quorvex
