// What quorvex-encode writes of a record: a line for a person to read, or the note that a
// table's row gains.
#pragma once

#include "encode/record_rules.h"
#include "records/output_line.h"

namespace quorvex {

// "12/25/93   8:00 p.m.   60 min  channel   4    2019", to which the title and the line feed
// are added. The start is in the time question's own terms: 12:00 a.m. is midnight.
OutputLine formatReadableRecord(const EncodedRecord &record);

// Appends the note of a table's row with a code: nothing, or what rounding recorded ("rounded
// to 20:00, 90 min").
void appendRoundingNote(OutputLine &line, const EncodedRecord &record);

} // namespace quorvex
