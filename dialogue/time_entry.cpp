// The time question: hh:00|30 a|p answers and their parser.
#include "dialogue/time_entry.h"

#include "console/free_numbers.h"
#include "console/output.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace quorvex {

namespace {

std::int32_t meridiemOf(char c) {
  if (c == 'a' || c == 'A')
    return 1;
  if (c == 'p' || c == 'P')
    return 2;
  return 0;
}

} // namespace

ClockTime askTime() {
  for (;;) {
    printText(TextName::TimePrompt);
    const Answer answer = readAnswer();
    if (const ParseResult<ClockTime> time = parseTime(answer.line, answer.length))
      return *time;
  }
}

ParseResult<ClockTime> parseTime(const AnswerLine &answer, std::size_t contentLength) {
  // Only the content is scanned: the blanks after it change nothing.
  const std::string_view content(answer.data(), std::min(contentLength, answer.size()));
  if (content.find_first_not_of(' ') == std::string_view::npos)
    return std::nullopt; // the all-blank answer: asked again without a message
  // Blanks, colons and hyphens are dropped; the last character left is the a.m./p.m. letter.
  AnswerLine text{};
  std::size_t kept = 0;
  for (const char c : content)
    if (c != ' ' && c != ':' && c != '-')
      text[kept++] = c;
  const std::int32_t meridiem = kept == 0 ? 0 : meridiemOf(text[kept - 1]);
  if (meridiem == 0) {
    printText(TextName::TimeSuffixMissing);
    return std::nullopt;
  }
  const std::string_view digits(text.data(), kept - 1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    printText(TextName::TimeFormInvalid, answerText(answer));
    return std::nullopt;
  }
  // Four digits are hh mm, three h mm; any other count is all hour.
  std::string_view hourDigits = digits;
  std::int32_t minutes = 0;
  if (digits.size() == 3 || digits.size() == 4) {
    const std::string_view minuteDigits = digits.substr(digits.size() - 2);
    if (minuteDigits != "00" && minuteDigits != "30") {
      printText(TextName::MinutesInvalid, minuteDigits);
      return std::nullopt;
    }
    minutes = minuteDigits == "30" ? 30 : 0;
    hourDigits = digits.substr(0, digits.size() - 2);
  }
  const std::int32_t hour = readNumberField(hourDigits);
  if (hour < 1 || hour > 12) {
    printText(TextName::HourInvalid, hour);
    return std::nullopt;
  }
  return ClockTime{hour, minutes, meridiem};
}

} // namespace quorvex
