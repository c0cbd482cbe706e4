// The cells of tables as spreadsheets write them (RFC 4180), copied through in bounded memory.
#include "tool/table_cells.h"

#include <algorithm>
#include <optional>
#include <string>

namespace quorvex {

namespace {

constexpr char kQuote = '"';

bool isBlank(char c) { return c == ' ' || c == '\t'; }

void copyBytes(const CellCopy &copy, std::string_view bytes) {
  if (copy.output != nullptr)
    putOutput(*copy.output, bytes);
  if (copy.text != nullptr && copy.text->size() <= copy.textLimit)
    copy.text->append(bytes.substr(0, copy.textLimit + 1 - copy.text->size()));
}

// A cell's value as it is read: its head and its whole length, blanks before it left out.
// Of a cell that is no field, only whether it is empty is kept.
struct ValueHead {
  ListingField *field = nullptr;
  std::size_t length = 0;
};

void addToValue(ValueHead &value, std::string_view bytes) {
  if (value.length == 0)
    while (!bytes.empty() && isBlank(bytes.front()))
      bytes.remove_prefix(1);
  if (value.field != nullptr && value.length < value.field->head.size()) {
    const std::size_t room = value.field->head.size() - value.length;
    std::copy_n(bytes.data(), std::min(bytes.size(), room),
                value.field->head.data() + value.length);
  }
  value.length += bytes.size();
}

// The whole length of the value, without the blanks after it when all of it is in its head.
std::size_t trimmedLength(const ValueHead &value) {
  std::size_t length = value.length;
  if (value.field != nullptr && length <= value.field->head.size())
    while (length > 0 && isBlank(value.field->head[length - 1]))
      --length;
  return length;
}

void countLineBreaks(LineBreakCount &count, std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\n' && !count.afterCarriageReturn)
      ++count.count;
    if (c == '\r')
      ++count.count;
    count.afterCarriageReturn = c == '\r';
  }
}

// The bytes at hand from the next one, which the caller has peeked at and takes whatever it
// is, up to the first that ends the run: a quote inside quotes; a delimiter or a line end
// outside them; and in both, a padding byte, whose rule only peekLineChar knows.
std::string_view runAtHand(const LineSource &source, bool insideQuotes, char delimiter) {
  const char *const first = source.bytes + source.begin;
  const char *const end = source.bytes + source.end;
  // Every byte that can end a run is a quote, the delimiter or a control byte: one comparison
  // passes a byte above all of them, as nearly every byte of a cell is.
  const auto highest =
      std::max(static_cast<unsigned char>(kQuote), static_cast<unsigned char>(delimiter));
  const auto endsRun = [&](char c) {
    if (static_cast<unsigned char>(c) > highest)
      return false;
    if (c == '\0' || c == 26)
      return true;
    if (insideQuotes)
      return c == kQuote;
    return c == delimiter || c == '\n' || c == '\r';
  };
  const char *const stop = std::find_if(first + 1, end, endsRun);
  return {first, static_cast<std::size_t>(stop - first)};
}

// The role of cell index of a row: a cell beyond the header's is copied.
CellRole roleOf(const TableLayout &layout, std::size_t index) {
  return index < layout.roles.size() ? layout.roles[index] : CellRole{};
}

// A row with no cells and empty fields, before it is read.
void startRow(TableRow &row) {
  row.cells = 0;
  row.blank = true;
  row.lineBreaks = {};
  for (ListingField &field : row.fields)
    field.length = 0;
}

} // namespace

CellRead readTableCell(LineSource &source, char delimiter, const CellCopy &copy,
                       ListingField *value, LineBreakCount &lineBreaks) {
  ValueHead head{value};
  const auto finish = [&](CellEnd end) {
    const std::size_t length = trimmedLength(head);
    if (value != nullptr)
      value->length = length;
    return CellRead{end, length == 0};
  };
  bool insideQuotes = false;
  if (peekLineChar(source) == kQuote) {
    copyBytes(copy, "\"");
    takeLineChar(source);
    insideQuotes = true;
  }
  for (;;) {
    const int c = peekLineChar(source);
    if (c == kEndOfInput)
      return finish(insideQuotes ? CellEnd::InsideQuotes : CellEnd::InputEnd);
    if (insideQuotes && c == kQuote) {
      // Either "" for one quote, or the closing quote.
      copyBytes(copy, "\"");
      takeLineChar(source);
      if (peekLineChar(source) == kQuote) {
        copyBytes(copy, "\"");
        takeLineChar(source);
        addToValue(head, "\"");
      } else {
        insideQuotes = false;
      }
      continue;
    }
    if (!insideQuotes && c == kLineEnd)
      return finish(CellEnd::RowEnd);
    if (!insideQuotes && c == static_cast<unsigned char>(delimiter)) {
      takeLineChar(source);
      return finish(CellEnd::Delimiter);
    }
    // Inside quotes a line end is part of the cell; outside them, a quote after the start is
    // an ordinary character, as spreadsheets read it.
    const std::string_view run = runAtHand(source, insideQuotes, delimiter);
    copyBytes(copy, run);
    addToValue(head, run);
    if (insideQuotes)
      countLineBreaks(lineBreaks, run);
    takeLineChars(source, run.size());
  }
}

void copyTableRowByCells(LineSource &source, const TableLayout &layout, ToolOutput &output,
                         TableRow &row) {
  startRow(row);
  bool anyCopied = false;
  for (std::size_t index = 0;; ++index) {
    const CellRole role = roleOf(layout, index);
    if (!role.dropped && anyCopied)
      putOutput(output, std::string_view(&layout.delimiter, 1));
    anyCopied = anyCopied || !role.dropped;
    ListingField *value = role.field ? &row.fields[*role.field] : nullptr;
    const CellCopy copy{role.dropped ? nullptr : &output, nullptr};
    const auto [end, empty] = readTableCell(source, layout.delimiter, copy, value, row.lineBreaks);
    row.blank = row.blank && empty;
    row.cells = index + 1;
    if (end == CellEnd::InsideQuotes && !role.dropped)
      putOutput(output, "\"");
    if (end != CellEnd::Delimiter) {
      row.end = end;
      return;
    }
  }
}

std::string_view withoutBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

namespace {

// The head and the length of value, as a field.
void keepHead(ListingField &field, std::string_view value) {
  std::copy_n(value.data(), std::min(value.size(), field.head.size()), field.head.data());
  field.length = value.size();
}

// The cell of line that starts at at, its value to head: where it ends (at the delimiter or the
// line's end), or nothing when its quotes run past the line's end.
std::optional<std::size_t> cellAtHand(std::string_view line, std::size_t at, char delimiter,
                                      ValueHead &head) {
  if (at < line.size() && line[at] == kQuote) {
    for (++at;;) {
      const std::size_t quote = line.find(kQuote, at);
      if (quote == std::string_view::npos)
        return std::nullopt;
      addToValue(head, line.substr(at, quote - at));
      at = quote + 1;
      if (at == line.size() || line[at] != kQuote)
        break;
      addToValue(head, "\"");
      ++at;
    }
  }
  std::size_t end = at;
  while (end < line.size() && line[end] != delimiter)
    ++end;
  addToValue(head, line.substr(at, end - at));
  return end;
}

// Copies a row that is all of line, which is all at hand: its cells are found in it and,
// unless a column is dropped, it is written in one piece. False, with nothing written, when a
// quoted cell runs past the line's end.
bool copyRowAtHand(std::string_view line, const TableLayout &layout, ToolOutput &output,
                   TableRow &row) {
  startRow(row);
  row.end = CellEnd::RowEnd;
  std::size_t at = 0;
  for (std::size_t index = 0;; ++index) {
    const CellRole role = roleOf(layout, index);
    ListingField *field = role.field ? &row.fields[*role.field] : nullptr;
    std::size_t end = at;
    if (at < line.size() && line[at] == kQuote) {
      ValueHead head{field};
      const std::optional<std::size_t> quotedEnd = cellAtHand(line, at, layout.delimiter, head);
      if (!quotedEnd)
        return false;
      end = *quotedEnd;
      const std::size_t length = trimmedLength(head);
      if (field != nullptr)
        field->length = length;
      row.blank = row.blank && length == 0;
    } else {
      // A cell without quotes is its bytes up to the delimiter, blanks around it dropped.
      while (end < line.size() && line[end] != layout.delimiter)
        ++end;
      const std::string_view value = withoutBlanks(line.substr(at, end - at));
      if (field != nullptr)
        keepHead(*field, value);
      row.blank = row.blank && value.empty();
    }
    row.cells = index + 1;
    if (end == line.size())
      break;
    at = end + 1;
  }
  if (!layout.anyDropped) {
    putOutput(output, line);
    return true;
  }
  // Some columns are dropped: the row's cells again, each written unless it is dropped.
  bool anyCopied = false;
  at = 0;
  for (std::size_t index = 0;; ++index) {
    ValueHead ignored{};
    const std::size_t end = *cellAtHand(line, at, layout.delimiter, ignored);
    if (!roleOf(layout, index).dropped) {
      if (anyCopied)
        putOutput(output, std::string_view(&layout.delimiter, 1));
      putOutput(output, line.substr(at, end - at));
      anyCopied = true;
    }
    if (end == line.size())
      return true;
    at = end + 1;
  }
}

} // namespace

void copyTableRow(LineSource &source, const TableLayout &layout, ToolOutput &output,
                  TableRow &row) {
  // A shortcut, measured in docs/performance.md: nearly every row is one line, all of it in
  // the buffer, and is read there whole. copyTableRowByCells reads every row, and the test
  // TableCells.RowsAtHandAreCopiedAsTheCellReaderCopiesThem compares the two.
  if (const std::optional<std::string_view> line = lineAtHand(source);
      line && copyRowAtHand(*line, layout, output, row)) {
    takeLineChars(source, line->size());
    return;
  }
  copyTableRowByCells(source, layout, output, row);
}

namespace {

bool needsQuotes(char delimiter, std::string_view text) {
  return std::any_of(text.begin(), text.end(), [delimiter](char c) {
    return c == delimiter || c == kQuote || c == '\r' || c == '\n';
  });
}

} // namespace

void appendAddedCell(OutputLine &line, char delimiter, std::string_view text) {
  appendChar(line, delimiter);
  if (!needsQuotes(delimiter, text))
    return appendText(line, text);
  appendChar(line, kQuote);
  for (const char c : text) {
    if (c == kQuote)
      appendChar(line, kQuote);
    appendChar(line, c);
  }
  appendChar(line, kQuote);
}

} // namespace quorvex
