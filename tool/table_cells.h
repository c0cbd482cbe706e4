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

// How a row ended.
enum class RowEnd {
  LineBreak,   // at a line break outside quotes
  InputEnd,    // at the end of the input, outside quotes
  InsideQuotes // at the end of the input, inside a quoted cell
};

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
};

// One row as read: its cells, the fields that the layout names, and how it ended.
struct TableRow {
  std::size_t cells = 0;
  std::array<ListingField, 4> fields{};
  bool blank = true;          // every cell empty
  std::size_t lineBreaks = 0; // inside its quoted cells
  RowEnd end = RowEnd::LineBreak;
};

// Reads the row that begins with the piece first, to the end of its last line, copying every
// cell that is not dropped to output, with the delimiter between them; the row's own line
// break is not copied. A row that ends inside quotes gets its closing quote, so that the cells
// added after it stand apart. The row is filled afresh, so that one row serves a whole table.
void copyTableRow(LineSource &source, const LinePiece &first, const TableLayout &layout,
                  ToolOutput &output, TableRow &row);

// The cells of a header row: its bytes as written, up to limit + 1 of them, where each cell
// ends in them, and each cell's value, for the cells that begin within the limit.
struct HeaderCells {
  std::string raw;
  std::vector<std::size_t> ends;
  std::vector<ListingField> values;
  std::size_t lineBreaks = 0; // inside its quoted cells
  RowEnd end = RowEnd::LineBreak;
  bool crLf = false; // it ended at a CR LF
};

// Reads the header row that begins with the piece first into cells, as copyTableRow reads a
// row.
void readHeaderRow(LineSource &source, const LinePiece &first, char delimiter, std::size_t limit,
                   HeaderCells &cells);

// text without the blanks (spaces and tabs) before and after it, as a cell's value is read.
std::string_view withoutBlanks(std::string_view text);

// How a table's cells are written: the delimiter between them, and the bytes that a cell
// holds only between quotes (the delimiter, the quote and the line breaks), marked by value so
// that a cell is looked through with one test a byte.
struct CellSyntax {
  char delimiter = '\t';
  std::array<bool, 256> needsQuotes{};
};

CellSyntax cellSyntaxOf(char delimiter);

// Quotes the cell from start to the end of line in place when it holds a byte that needs
// quotes: its quotes doubled, and the whole between quotes. The quoted cell must fit the line.
void quoteCellInPlace(OutputLine &line, std::size_t start, const CellSyntax &syntax);

// Adds the delimiter, then text as a cell, quoted as quoteCellInPlace quotes it. The cell must
// fit the line.
void appendAddedCell(OutputLine &line, const CellSyntax &syntax, std::string_view text);

} // namespace quorvex
