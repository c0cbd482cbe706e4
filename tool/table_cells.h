// The cells of tables as spreadsheets write them (RFC 4180): a cell that begins with a quote
// runs to its closing quote, "" stands for one quote in it, and delimiters and line breaks
// inside the quotes belong to the cell. Rows are copied through in bounded memory, every cell
// exactly as it was read, however long a cell is.
#pragma once

#include "io/line_source.h"
#include "tool/listing_reader.h"
#include "tool/tool_output.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// Where the bytes of the cells that are read go: to a tool's output, to a text, or nowhere. A
// text takes at most textLimit + 1 bytes, so that a size past textLimit tells of more.
struct CellCopy {
  ToolOutput *output = nullptr;
  std::string *text = nullptr;
  std::size_t textLimit = 0;
};

// How a cell ended.
enum class CellEnd {
  Delimiter,   // another cell of the row follows
  RowEnd,      // at a line break outside quotes, which is left for skipRestOfLine
  InputEnd,    // at the end of the input, outside quotes
  InsideQuotes // at the end of the input, inside a quoted cell
};

// The line breaks met inside quoted cells: a line feed, a lone carriage return, or CR LF.
struct LineBreakCount {
  std::size_t count = 0;
  bool afterCarriageReturn = false;
};

// How a cell ended, and whether its value is empty.
struct CellRead {
  CellEnd end = CellEnd::RowEnd;
  bool empty = true;
};

// Reads the cell at the source's next byte: its bytes, quotes and all, to copy, and the head
// of its value (without its quotes, "" as one quote, blanks around it dropped) to value, when
// there is one. The delimiter after it is taken, and not copied; the line breaks inside it are
// counted.
CellRead readTableCell(LineSource &source, char delimiter, const CellCopy &copy,
                       ListingField *value, LineBreakCount &lineBreaks);

// What each cell of a table's rows is to a tool: read as one of its fields, copied, or dropped
// because the tool writes that column itself at the end of the row.
struct CellRole {
  bool dropped = false;
  std::optional<std::uint8_t> field; // which of the row's fields it fills
};

// The columns of a table, in the order of its header.
struct TableLayout {
  char delimiter = '\t';
  std::vector<CellRole> roles; // a cell beyond them is copied
  bool anyDropped = false;     // of roles
};

// One row as read: its cells, the fields that the layout names, and how it ended.
struct TableRow {
  std::size_t cells = 0;
  std::array<ListingField, 4> fields{};
  bool blank = true;           // every cell empty
  LineBreakCount lineBreaks{}; // inside its quoted cells
  CellEnd end = CellEnd::RowEnd;
};

// Reads the row at the source's next byte, copying every cell that is not dropped to output,
// with the delimiter between them; the row's own line break is left for skipRestOfLine. A row
// that ends inside quotes gets its closing quote, so that the cells added after it stand
// apart. The row is filled afresh, so that one row serves a whole table.
void copyTableRow(LineSource &source, const TableLayout &layout, ToolOutput &output, TableRow &row);

// The same, a cell at a time through readTableCell, for every row: the reference that
// copyTableRow is tested against.
void copyTableRowByCells(LineSource &source, const TableLayout &layout, ToolOutput &output,
                         TableRow &row);

// text without the blanks (spaces and tabs) before and after it, as a cell's value is read.
std::string_view withoutBlanks(std::string_view text);

// Adds the delimiter, then text as a cell: quoted, its quotes doubled, when it holds the
// delimiter, a quote or a line break; as it is otherwise. The cell must fit the line.
void appendAddedCell(OutputLine &line, char delimiter, std::string_view text);

} // namespace quorvex
