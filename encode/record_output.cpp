// What quorvex-encode writes of a record: a line for a person to read, or the code and note
// cells that a table's row gains.
#include "encode/record_output.h"

namespace quorvex {

OutputLine formatReadableRecord(const EncodedRecord &record) {
  OutputLine piece;
  appendDate(piece, record.date);
  appendText(piece, "  ");
  appendTwelveHourTime(piece, record.start);
  appendText(piece, "  ");
  appendNumber(piece, record.length, 3);
  appendText(piece, " min  channel ");
  appendNumber(piece, record.channel, 3);
  appendText(piece, "  ");
  appendNumber(piece, record.code, 6);
  return piece;
}

void appendRoundingNote(OutputLine &line, const EncodedRecord &record) {
  if (!record.rounded)
    return;
  appendText(line, "rounded to ");
  appendClock(line, record.start);
  appendText(line, ", ");
  appendNumber(line, record.length);
  appendText(line, " min");
}

} // namespace quorvex
