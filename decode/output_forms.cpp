// The two output forms of a decoded code: a line for a person to read, and a TSV row.
#include "decode/output_forms.h"

#include <cassert>

namespace quorvex {

namespace {

void append(OutputLine &line, std::string_view text) {
  assert(text.size() <= line.characters.size() - line.size);
  text.copy(line.characters.data() + line.size, text.size());
  line.size += text.size();
}

void append(OutputLine &line, char c) {
  assert(line.size < line.characters.size());
  line.characters[line.size++] = c;
}

// value (0 or more) in decimal, right-aligned in width columns.
void appendNumber(OutputLine &line, std::int32_t value, std::size_t width = 0) {
  std::array<char, 10> digits{};
  std::size_t count = 0;
  do {
    digits[digits.size() - ++count] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (; width > count; --width)
    append(line, ' ');
  append(line, std::string_view(digits.data() + digits.size() - count, count));
}

void appendTwoDigits(OutputLine &line, std::int32_t value) {
  append(line, static_cast<char>('0' + value / 10 % 10));
  append(line, static_cast<char>('0' + value % 10));
}

// The date as mm/dd/yy.
void appendDate(OutputLine &line, const Date &date) {
  appendTwoDigits(line, date.month);
  append(line, '/');
  appendTwoDigits(line, date.day);
  append(line, '/');
  appendTwoDigits(line, date.year);
}

} // namespace

OutputLine formatReadableLine(const DecodedCode &decoded) {
  OutputLine line;
  appendDate(line, decoded.date);
  append(line, "  ");
  appendNumber(line, decoded.code, 6);
  // The start, right-aligned in ten columns: "12:30 a.m." is the widest.
  const TwelveHourTime start = twelveHourTime(decoded.recording.start);
  append(line, "  ");
  appendNumber(line, start.hour, 2);
  append(line, ':');
  appendTwoDigits(line, start.minutes);
  append(line, start.pm ? " p.m.  " : " a.m.  ");
  appendNumber(line, decoded.recording.length, 3);
  append(line, " min  ");
  const auto channels = decoded.channels;
  if (channels.empty()) {
    append(line, "no channel answer gives it\n");
    return line;
  }
  append(line, "channel ");
  for (std::size_t i = 0; i < channels.size(); ++i) {
    if (i > 0)
      append(line, i + 1 == channels.size() ? " or " : ", ");
    appendNumber(line, channels[i]);
  }
  append(line, '\n');
  return line;
}

OutputLine formatTsvRow(const DecodedCode &decoded) {
  OutputLine line;
  appendDate(line, decoded.date);
  append(line, '\t');
  appendNumber(line, decoded.code);
  append(line, '\t');
  appendTwoDigits(line, decoded.recording.start / 60);
  append(line, ':');
  appendTwoDigits(line, decoded.recording.start % 60);
  append(line, '\t');
  appendNumber(line, decoded.recording.length);
  append(line, '\t');
  for (std::size_t i = 0; i < decoded.channels.size(); ++i) {
    if (i > 0)
      append(line, ',');
    appendNumber(line, decoded.channels[i]);
  }
  append(line, '\n');
  return line;
}

} // namespace quorvex
