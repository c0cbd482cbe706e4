// The date question: mm/dd/yy answers, their parser and the calendar checks.
#include "dialogue/date_entry.h"

#include "console/free_numbers.h"
#include "console/output.h"
#include "quorvex/pluscode.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace quorvex {

// Each answer passes through two stages: parseDate turns the text into three numbers, then
// checkDate holds them against the calendar. The stage that rejects an answer prints its own
// message, so the loop only has to ask again. A blank answer must be caught before parsing, since
// it would otherwise be rejected for its missing slashes.
std::optional<CalendarDate> askDate() {
  for (;;) {
    printText(TextName::DatePrompt);
    const Answer answer = readAnswer();
    if (isBlankAnswer(answer.line))
      return std::nullopt;
    const ParseResult<CalendarDate> date = parseDate(answer.line, answer.length);
    if (date && checkDate(*date))
      return date;
  }
}

ParseResult<CalendarDate> parseDate(const AnswerLine &answer, std::size_t contentLength) {
  // Only the content is scanned: the blanks after it change nothing.
  const std::string_view content(answer.data(), std::min(contentLength, answer.size()));
  // Counting first also bounds slashAt: exactly two slashes means the loop below fills both of its
  // elements and never writes past them.
  if (std::count(content.begin(), content.end(), '/') != 2) {
    printText(TextName::DateSeparatorsMissing);
    return std::nullopt;
  }
  // Compact the answer to its digits and slashes, remembering where the slashes land.
  AnswerLine text{};
  std::size_t length = 0;
  std::array<std::size_t, 2> slashAt{};
  std::size_t slashes = 0;
  for (const char c : content) {
    if (c == ' ')
      continue;
    if (c == '/') {
      // Positions count kept characters, not typed ones: "1 / 5/93" becomes "1/5/93" with slashes
      // at 1 and 3, and its length 6 passes the check below as 3 + 3.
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
  // Only the year's digit count is settled by now; the ranges of month and day are left to
  // checkDate.
  return CalendarDate{readNumberField(compact.substr(0, slashAt[0])),
                      readNumberField(compact.substr(slashAt[0] + 1, slashAt[1] - slashAt[0] - 1)),
                      readNumberField(compact.substr(slashAt[1] + 1))};
}

bool checkDate(const CalendarDate &date) {
  // The rule judges the expanded year, 93 as 1993, while the messages below quote the two-digit
  // year of the answer.
  const std::optional<DateFault> fault =
      findDateFault({expandTwoDigitYear(date.year).value_or(0), date.month, date.day});
  if (!fault)
    return true;
  switch (*fault) {
  case DateFault::MonthInvalid:
    printText(TextName::MonthInvalid, date.month);
    break;
  case DateFault::DayInvalid:
    printText(TextName::DayInvalid, date.day);
    break;
  case DateFault::YearInvalid:
    printText(TextName::YearInvalid, date.year);
    break;
  case DateFault::NoFebruary29:
    printText(TextName::NoFebruary29, date.year);
    break;
  }
  return false;
}

} // namespace quorvex
