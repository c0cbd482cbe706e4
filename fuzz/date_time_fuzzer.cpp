// Fuzzes the date and time parsers and the date checks on any 20 characters, and checks that
// whatever they accept is a real date or time.
#include "dialogue/date_entry.h"
#include "dialogue/time_entry.h"
#include "fuzz_support.h"

#include <algorithm>

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string output, errors;
  startConsoleOutput(OutputSink{-1, &output}, OutputSink{-1, &errors}, false);
  AnswerLine answer;
  answer.fill(' ');
  const std::string_view bytes = fuzzing::bytesOf(data, size);
  bytes.copy(answer.data(), std::min(bytes.size(), answer.size()));

  if (!isBlankAnswer(answer)) {
    if (const ParseResult<CalendarDate> date = parseDate(answer)) {
      if (date->month < 0 || date->month > 99 || date->day < 0 || date->day > 99 ||
          date->year < 0 || date->year > 99)
        std::abort();
      if (checkDate(*date) && (date->month < 1 || date->month > 12 || date->day < 1 ||
                               date->day > 31 || (date->month == 2 && date->day > 29)))
        std::abort();
    }
  }
  if (const ParseResult<ClockTime> time = parseTime(answer)) {
    if (time->hour < 1 || time->hour > 12 || (time->minutes != 0 && time->minutes != 30) ||
        (time->meridiem != 1 && time->meridiem != 2))
      std::abort();
  }
  closeConsoleOutput();
  fuzzing::checkEnding(0, errors);
  return 0;
}
