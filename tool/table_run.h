// The run of a table through a tool: its header read and written, then each row copied with
// the cells that the tool adds, in one loop for both tools.
#pragma once

#include "io/line_source.h"
#include "records/output_line.h"
#include "tool/table_cells.h"
#include "tool/table_header.h"
#include "tool/tool_output.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// The state of a tool's tables, one input after another.
struct TableRun {
  ToolOutput *output = nullptr;
  CellSyntax syntax;
  std::vector<std::string> columns; // the header's names of the columns read, from --columns
  std::string_view input;           // the input's name in messages, when an operand named it
  std::string_view lineEnd = "\n";  // of the table at hand's rows, as its header ends
  bool written = false;             // a table has been written: no byte-order mark is due
  bool anyFailed = false;
};

// A run that writes to output, with the delimiter and the --columns list (empty when the
// header's own names serve) of a tool that reads count columns. The list has been checked.
TableRun startTableRun(ToolOutput &output, char delimiter, std::string_view columns,
                       std::size_t count);

// What the tool adds to a row whose cells are the header's: its added cells, after the row's
// own, and the line feed, through putAddedCells or putRowFailure.
using AddCells = std::function<void(TableRun &run, const TableRow &row, std::size_t lineNumber)>;

// Copies the table of source, with columns, to the run's output: each row with the cells that
// addCells adds; a row of another number of cells than the header, or one that the input ends
// inside its quotes, gets empty added cells and a note. An empty row is copied as it is. A
// header that cannot be read is reported, and nothing is written.
// The input's name in messages (input, empty for the standard input without operands) is the
// run's from here on.
void copyTable(TableRun &run, LineSource &source, std::string_view input,
               const TableColumns &columns, const AddCells &addCells);

// The cells that a tool adds to a row, each formatted in place on the one line that they
// make, and quoted there if it needs quotes.
struct AddedCells {
  OutputLine line;
  const CellSyntax *syntax = nullptr;
  std::size_t start = 0; // of the cell being formatted; before the first, the empty line's end
};

// The added cells of a row of run's table, none begun yet.
AddedCells startAddedCells(const TableRun &run);

// Ends the cell being formatted and begins the next: what is appended to the line given back,
// up to the next cell, is that cell's.
OutputLine &nextAddedCell(AddedCells &cells);

// The added cells of a row, after the row's own, and its line end.
void putAddedCells(TableRun &run, AddedCells &cells);
void putAddedCells(TableRun &run, std::initializer_list<std::string_view> cells);

// The same, of cells that are quoted for the run's table already.
void putQuotedCells(TableRun &run, std::initializer_list<std::string_view> cells);

// The added cells of a row that failed: all empty but the last, the note, which says what
// failed and quotes the cell; then the message "NAME: [INPUT: ]line N: WHAT: FIELD".
void putRowFailure(TableRun &run, std::size_t addedCells, std::size_t lineNumber,
                   std::string_view what, std::string_view quotedField);

} // namespace quorvex
