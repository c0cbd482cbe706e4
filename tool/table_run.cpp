// The run of a table through a tool, in one loop for both tools.
#include "tool/table_run.h"

#include "io/numbers.h"
#include "records/field_quoting.h"
#include "tool/messages.h"
#include "tool/tool_run.h"

namespace quorvex {

TableRun startTableRun(ToolOutput &output, char delimiter, std::string_view columns,
                       std::size_t count) {
  TableRun run;
  run.output = &output;
  run.syntax = cellSyntaxOf(delimiter);
  if (!columns.empty())
    run.columns = splitColumnNames(columns, count).value_or(std::vector<std::string>{});
  return run;
}

AddedCells startAddedCells(const TableRun &run) {
  AddedCells cells;
  cells.syntax = &run.syntax;
  return cells;
}

OutputLine &nextAddedCell(AddedCells &cells) {
  quoteCellInPlace(cells.line, cells.start, *cells.syntax);
  appendChar(cells.line, cells.syntax->delimiter);
  cells.start = cells.line.size;
  return cells.line;
}

void putAddedCells(TableRun &run, AddedCells &cells) {
  quoteCellInPlace(cells.line, cells.start, *cells.syntax);
  appendText(cells.line, run.lineEnd);
  putOutputLine(*run.output, cells.line);
}

void putAddedCells(TableRun &run, std::initializer_list<std::string_view> cells) {
  AddedCells added = startAddedCells(run);
  for (const std::string_view cell : cells)
    appendText(nextAddedCell(added), cell);
  putAddedCells(run, added);
}

void putQuotedCells(TableRun &run, std::initializer_list<std::string_view> cells) {
  OutputLine line;
  for (const std::string_view cell : cells) {
    appendChar(line, run.syntax.delimiter);
    appendText(line, cell);
  }
  appendText(line, run.lineEnd);
  putOutputLine(*run.output, line);
}

void putRowFailure(TableRun &run, std::size_t addedCells, std::size_t lineNumber,
                   std::string_view what, std::string_view quotedField) {
  OutputLine line;
  for (std::size_t i = 1; i < addedCells; ++i)
    appendChar(line, run.syntax.delimiter);
  appendAddedCell(line, run.syntax, std::string(what) + ": " + std::string(quotedField));
  appendText(line, run.lineEnd);
  putOutputLine(*run.output, line);
  run.anyFailed = true;
  reportLineFailure(*run.output, lineNumber, what, quotedField, run.input);
}

namespace {

// How many of the first count cells of a row the layout drops: the columns that the tool
// writes itself at the end.
std::size_t droppedAmong(const TableLayout &layout, std::size_t count) {
  std::size_t dropped = 0;
  for (std::size_t i = 0; i < count && i < layout.roles.size(); ++i)
    dropped += layout.roles[i].dropped ? 1 : 0;
  return dropped;
}

// count empty cells after the copied cells of a row (copied of them so far).
void putEmptyCells(ToolOutput &output, char delimiter, std::size_t copied, std::size_t count) {
  const std::size_t delimiters = copied == 0 && count > 0 ? count - 1 : count;
  putOutput(output, std::string(delimiters, delimiter));
}

} // namespace

void copyTable(TableRun &run, LineSource &source, std::string_view input,
               const TableColumns &columns, const AddCells &addCells) {
  ToolOutput &output = *run.output;
  run.input = input;
  const TableHeader header = readTableHeader(source, run.syntax, columns, run.columns);
  if (!header.problem.empty()) {
    run.anyFailed = true;
    // A read that failed is reported by the caller as such, not as the header it cut short.
    if (!source.failure)
      reportLineFailure(output, 1, header.problem, header.quoted, run.input);
    return;
  }
  // A byte-order mark only at the head of the output, where a spreadsheet looks for it.
  putOutput(output, header.byteOrderMark && run.written ? std::string_view(header.line).substr(3)
                                                        : std::string_view(header.line));
  run.written = true;
  run.lineEnd = header.lineEnd;
  const std::size_t added = columns.added.size();
  TableRow row; // one for the whole table
  std::size_t lineNumber = 2 + header.lineBreaks;
  for (std::optional<LinePiece> first; !outputFailed(output) && (first = takeLinePiece(source));
       lineNumber += 1 + row.lineBreaks) {
    copyTableRow(source, *first, header.layout, output, row);
    // A row that fails is named by its first field's cell.
    const auto quoted = [&row] { return quoteField(row.fields[0].text(), row.fields[0].length); };
    if (row.end == RowEnd::InsideQuotes) {
      putRowFailure(run, added, lineNumber, messageText(Message::RowEndsInsideQuotes), quoted());
    } else if (row.blank) {
      // An empty row, copied as it is: as many cells as it had, the dropped ones empty too.
      const std::size_t dropped = droppedAmong(header.layout, row.cells);
      putEmptyCells(output, run.syntax.delimiter, row.cells - dropped, dropped);
      putOutput(output, run.lineEnd);
    } else if (row.cells < header.cells) {
      // Padded to the header's width, so that the added cells stand under their headings.
      const std::size_t copied = row.cells - droppedAmong(header.layout, row.cells);
      const std::size_t width = header.cells - droppedAmong(header.layout, header.cells);
      putEmptyCells(output, run.syntax.delimiter, copied, width - copied);
      const std::string what =
          row.cells == 1 ? messageWith(Message::OneCellWhereHeaderHas, {integerText(header.cells)})
                         : messageWith(Message::CellsWhereHeaderHas,
                                       {integerText(row.cells), integerText(header.cells)});
      putRowFailure(run, added, lineNumber, what, quoted());
    } else if (row.cells > header.cells) {
      // The added cells follow the row's last cell, not the header's, and the note says so.
      putRowFailure(run, added, lineNumber,
                    messageWith(Message::MoreCellsThanHeader,
                                {integerText(row.cells), integerText(header.cells)}),
                    quoted());
    } else {
      addCells(run, row, lineNumber);
    }
  }
}

} // namespace quorvex
