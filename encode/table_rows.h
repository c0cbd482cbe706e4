// The TSV tables of quorvex-encode: a header that names its columns, and rows copied through
// in bounded memory, cell by cell, with the cells of the four columns that a record needs.
#pragma once

#include "io/line_source.h"
#include "tool/listing_reader.h"
#include "tool/tool_output.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex {

// The columns of a table, by their place in the header.
struct TableColumns {
  std::size_t count = 0;            // cells of the header
  std::array<std::size_t, 4> key{}; // date, start, channel, minutes
  // The four key columns (0 to 3 of key) in the order in which their cells come in a row, so
  // that a row's cells are matched to them one comparison a cell.
  std::array<std::size_t, 4> keysInRowOrder{};
  std::optional<std::size_t> code; // a code column of the input, replaced at the end
  std::optional<std::size_t> note; // a note column of the input, replaced at the end
};

// The header line read, or what is wrong with it.
struct TableHeader {
  TableColumns columns;
  std::string line;    // the header to write: the input's, code and note at the end
  std::string problem; // empty when the header is sound
  std::string quoted;  // the header line quoted, for the message of a problem
};

// The names of the four columns that every table needs, in the order of TableColumns::key.
inline constexpr std::array<std::string_view, 4> kKeyColumns = {"date", "start", "channel",
                                                                "minutes"};

// Reads the first line of source as a header: tab-separated names, in any order and any case.
TableHeader readTableHeader(LineSource &source);

// The cells of one row that a record needs, and how many cells the row has.
struct TableRow {
  std::size_t cells = 0;
  std::array<ListingField, 4> key{};
};

// Reads the current line as a row into row, copying every cell but the replaced code and note
// to output as it goes, separated by tabs; leaves the line's end for skipRestOfLine. The row
// is filled afresh, so that one row serves a whole table.
void copyTableRow(LineSource &source, const TableColumns &columns, ToolOutput &output,
                  TableRow &row);

// The same, a character at a time by the rules of line intake: for a line that is not all in
// the buffer, and the reference that copyTableRow is tested against.
void copyTableRowByRules(LineSource &source, const TableColumns &columns, ToolOutput &output,
                         TableRow &row);

} // namespace quorvex
