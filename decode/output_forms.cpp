// The two output forms of a decoded code: a line for a person to read, and a TSV row.
#include "decode/output_forms.h"

#include <array>
#include <cstddef>

namespace quorvex {

namespace {

// value (0 or more) in decimal, right-aligned in width columns.
void appendNumber(std::string &line, std::int32_t value, std::size_t width = 0) {
  std::array<char, 10> digits{};
  std::size_t count = 0;
  do {
    digits[digits.size() - ++count] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  if (count < width)
    line.append(width - count, ' ');
  line.append(digits.data() + digits.size() - count, count);
}

void appendTwoDigits(std::string &line, std::int32_t value) {
  line += static_cast<char>('0' + value / 10 % 10);
  line += static_cast<char>('0' + value % 10);
}

void appendDate(std::string &line, const CalendarDate &date) {
  appendTwoDigits(line, date.month);
  line += '/';
  appendTwoDigits(line, date.day);
  line += '/';
  appendTwoDigits(line, date.year);
}

std::int32_t minutesOf(const DecodedRecording &recording) { return 30 * recording.duration; }

} // namespace

std::string formatDialogueTime(std::int32_t slot) {
  const std::int32_t hour = slot / 2 % 12 == 0 ? 12 : slot / 2 % 12;
  std::string time = std::to_string(hour);
  time += slot % 2 == 0 ? ":00" : ":30";
  time += slot < 24 ? " a.m." : " p.m.";
  return time;
}

void formatReadableLine(const DecodedCode &decoded, std::string &line) {
  line.clear();
  appendDate(line, decoded.date);
  line += "  ";
  appendNumber(line, decoded.code, 6);
  line += "  ";
  const std::string time = formatDialogueTime(decoded.recording.slot);
  line.append(10 - time.size(), ' ');
  line += time;
  line += "  ";
  appendNumber(line, minutesOf(decoded.recording), 3);
  line += " min  ";
  const auto channels = decoded.channels;
  if (channels.empty()) {
    line += "no channel answer gives it\n";
    return;
  }
  line += "channel ";
  for (std::size_t i = 0; i < channels.size(); ++i) {
    if (i > 0)
      line += i + 1 == channels.size() ? " or " : ", ";
    appendNumber(line, channels[i]);
  }
  line += '\n';
}

void formatTsvRow(const DecodedCode &decoded, std::string &line) {
  line.clear();
  appendDate(line, decoded.date);
  line += '\t';
  appendNumber(line, decoded.code);
  line += '\t';
  appendTwoDigits(line, decoded.recording.slot / 2);
  line += decoded.recording.slot % 2 == 0 ? ":00" : ":30";
  line += '\t';
  appendNumber(line, minutesOf(decoded.recording));
  line += '\t';
  const auto channels = decoded.channels;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    if (i > 0)
      line += ',';
    appendNumber(line, channels[i]);
  }
  line += '\n';
}

} // namespace quorvex
