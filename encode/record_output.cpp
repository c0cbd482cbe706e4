// What quorvex-encode writes of a record: a line for a person to read, or the code and note
// cells that a TSV row gains.
#include "encode/record_output.h"

#include <cassert>

namespace quorvex {

namespace {

void append(OutputPiece &piece, std::string_view text) {
  assert(text.size() <= piece.characters.size() - piece.size);
  text.copy(piece.characters.data() + piece.size, text.size());
  piece.size += text.size();
}

void append(OutputPiece &piece, char c) { append(piece, std::string_view(&c, 1)); }

// value (0 or more) in decimal, right-aligned in width columns.
void appendNumber(OutputPiece &piece, std::int32_t value, std::size_t width = 0) {
  std::array<char, 10> digits{};
  std::size_t count = 0;
  do {
    digits[digits.size() - ++count] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (; width > count; --width)
    append(piece, ' ');
  append(piece, std::string_view(digits.data() + digits.size() - count, count));
}

void appendTwoDigits(OutputPiece &piece, std::int32_t value) {
  append(piece, static_cast<char>('0' + value / 10 % 10));
  append(piece, static_cast<char>('0' + value % 10));
}

} // namespace

OutputPiece formatReadableRecord(const EncodedRecord &record) {
  OutputPiece piece;
  appendTwoDigits(piece, record.date.month);
  append(piece, '/');
  appendTwoDigits(piece, record.date.day);
  append(piece, '/');
  appendTwoDigits(piece, record.date.year % 100);
  // The start, right-aligned in ten columns: "12:30 a.m." is the widest.
  const TwelveHourTime start = twelveHourTime(record.start);
  append(piece, "  ");
  appendNumber(piece, start.hour, 2);
  append(piece, ':');
  appendTwoDigits(piece, start.minutes);
  append(piece, start.pm ? " p.m.  " : " a.m.  ");
  appendNumber(piece, record.length, 3);
  append(piece, " min  channel ");
  appendNumber(piece, record.channel, 3);
  append(piece, "  ");
  appendNumber(piece, record.code, 6);
  return piece;
}

OutputPiece formatNote(const EncodedRecord &record) {
  OutputPiece piece;
  if (!record.rounded)
    return piece;
  append(piece, "rounded to ");
  appendTwoDigits(piece, record.start / 60);
  append(piece, ':');
  appendTwoDigits(piece, record.start % 60);
  append(piece, ", ");
  appendNumber(piece, record.length);
  append(piece, " min");
  return piece;
}

OutputPiece formatCode(std::int32_t code) {
  OutputPiece piece;
  appendNumber(piece, code);
  return piece;
}

} // namespace quorvex
