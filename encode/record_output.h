// What quorvex-encode writes of a record: a line for a person to read, or the code and note
// cells that a TSV row gains.
#pragma once

#include "encode/record_rules.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace quorvex {

// A piece of output built without the heap.
struct OutputPiece {
  std::array<char, 96> characters{};
  std::size_t size = 0;
  std::string_view view() const { return {characters.data(), size}; }
};

// "12/25/93   8:00 p.m.   60 min  channel   4    2019", to which the title and the line feed
// are added. The start is in the time question's own terms: 12:00 a.m. is midnight.
OutputPiece formatReadableRecord(const EncodedRecord &record);

// The note of a success: empty, or what rounding recorded ("rounded to 20:00, 90 min").
OutputPiece formatNote(const EncodedRecord &record);

// The code in decimal.
OutputPiece formatCode(std::int32_t code);

} // namespace quorvex
