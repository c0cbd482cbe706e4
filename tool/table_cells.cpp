// The cells of tables as spreadsheets write them (RFC 4180), copied through in bounded memory.
#include "tool/table_cells.h"

#include <algorithm>
#include <optional>
#include <string>

namespace quorvex {

namespace {

constexpr char kQuote = '"';
constexpr std::string_view kQuoteText = "\"";

// A cell's value as it is read: the head of its bytes without the blanks before them, their
// length, and their length without the blanks after them. Of a cell that is no field, only
// the lengths are kept.
struct ValueHead {
  ListingField *field = nullptr;
  std::size_t length = 0;
  std::size_t trimmed = 0;
};

void addToValue(ValueHead &value, std::string_view bytes) {
  if (value.length == 0)
    bytes.remove_prefix(blanksAtStart(bytes));
  if (bytes.empty())
    return;
  if (value.field != nullptr && value.length < value.field->head.size()) {
    const std::size_t room = value.field->head.size() - value.length;
    std::copy_n(bytes.data(), std::min(bytes.size(), room),
                value.field->head.data() + value.length);
  }
  if (const std::size_t blanks = blanksAtEnd(bytes); blanks < bytes.size())
    value.trimmed = value.length + bytes.size() - blanks;
  value.length += bytes.size();
}

// Where each cell of a row goes: to a tool's output, or into a header's cells.
struct RowCopy {
  const TableLayout &layout;
  ToolOutput &output;
  TableRow &row;

  CellRole roleOf(std::size_t index) const {
    return index < layout.roles.size() ? layout.roles[index] : CellRole{};
  }
  bool copies(std::size_t index) const { return !roleOf(index).dropped; }
  ListingField *valueOf(std::size_t index) const {
    const CellRole role = roleOf(index);
    return role.field ? &row.fields[*role.field] : nullptr;
  }
  void put(std::string_view bytes) const { putOutput(output, bytes); }
  void endCell(std::size_t index, std::size_t, bool empty) const {
    row.cells = index + 1;
    row.blank = row.blank && empty;
  }
};

struct HeaderCopy {
  HeaderCells &cells;
  std::size_t limit;
  std::size_t bytesPut = 0;

  static bool copies(std::size_t) { return true; }
  // The value of a cell that begins past the limit is not kept: the header is too long.
  ListingField *valueOf(std::size_t index) {
    if (bytesPut > limit)
      return nullptr;
    cells.values.resize(index + 1);
    return &cells.values[index];
  }
  void put(std::string_view bytes) const {
    if (cells.raw.size() <= limit)
      cells.raw.append(bytes.substr(0, limit + 1 - cells.raw.size()));
  }
  void endCell(std::size_t, std::size_t putSoFar, bool) {
    bytesPut = putSoFar;
    if (putSoFar <= limit)
      cells.ends.push_back(putSoFar);
  }
};

// Reads the row that begins with the piece first, cell by cell, into copy; the line breaks
// inside its quoted cells are counted in lineBreaks. The bytes to copy are handed on as views
// of the pieces, and views that follow one another in a piece go on as one.
template <typename Copy>
RowEnd readRow(LineSource &source, const LinePiece &first, char delimiter, Copy &copy,
               std::size_t &lineBreaks) {
  LinePiece piece = first;
  std::string_view rest = piece.text; // of the piece, not yet read
  std::string_view pending;           // read and to be copied
  std::size_t copied = 0;             // bytes handed on to copy, pending ones included
  const auto put = [&](std::string_view bytes) {
    if (pending.data() + pending.size() == bytes.data()) {
      pending = {pending.data(), pending.size() + bytes.size()};
    } else {
      if (!pending.empty())
        copy.put(pending);
      pending = bytes;
    }
    copied += bytes.size();
  };
  const auto flush = [&] {
    if (!pending.empty())
      copy.put(pending);
    pending = {};
  };

  enum class At { CellStart, Unquoted, Quoted, AfterQuote };
  At at = At::CellStart;
  std::size_t index = 0;
  bool copiesCell = copy.copies(0);
  bool anyCopied = false;
  ValueHead value{copy.valueOf(0)};
  const auto endCell = [&] {
    if (value.field != nullptr)
      value.field->length = value.trimmed;
    copy.endCell(index, copied, value.trimmed == 0);
    anyCopied = anyCopied || copiesCell;
  };
  const auto endRow = [&](RowEnd end) {
    endCell();
    flush();
    if (end == RowEnd::InsideQuotes && copiesCell)
      copy.put(kQuoteText);
    return end;
  };
  const auto take = [&](std::string_view bytes) {
    if (copiesCell)
      put(bytes);
  };

  for (;;) {
    if (rest.empty() && !piece.lineEnds) {
      flush();
      const std::optional<LinePiece> next = takeLinePiece(source);
      if (!next)
        return endRow(at == At::Quoted ? RowEnd::InsideQuotes : RowEnd::InputEnd);
      piece = *next;
      rest = piece.text;
      continue;
    }
    switch (at) {
    case At::CellStart:
    case At::AfterQuote:
      // A quote opens a cell, or after a quote inside one stands for one quote; any other
      // byte (outside quotes, a quote after the start is an ordinary byte, as spreadsheets
      // read it) is the cell's up to the delimiter.
      if (!rest.empty() && rest.front() == kQuote) {
        take(rest.substr(0, 1));
        if (at == At::AfterQuote)
          addToValue(value, kQuoteText);
        rest.remove_prefix(1);
        at = At::Quoted;
      } else {
        at = At::Unquoted;
      }
      break;
    case At::Unquoted: {
      const std::size_t delimiterAt = rest.find(delimiter);
      const std::string_view bytes = rest.substr(0, delimiterAt);
      take(bytes);
      addToValue(value, bytes);
      if (delimiterAt == std::string_view::npos) {
        rest = {};
        if (piece.lineEnds)
          return endRow(piece.lineBreak.empty() ? RowEnd::InputEnd : RowEnd::LineBreak);
        break;
      }
      endCell();
      copiesCell = copy.copies(++index);
      if (copiesCell && anyCopied)
        put(rest.substr(delimiterAt, 1));
      rest.remove_prefix(delimiterAt + 1);
      value = ValueHead{copy.valueOf(index)};
      at = At::CellStart;
      break;
    }
    case At::Quoted: {
      const std::size_t quote = rest.find(kQuote);
      if (quote != std::string_view::npos) {
        take(rest.substr(0, quote + 1));
        addToValue(value, rest.substr(0, quote));
        rest.remove_prefix(quote + 1);
        at = At::AfterQuote;
        break;
      }
      take(rest);
      addToValue(value, rest);
      rest = {};
      if (!piece.lineEnds)
        break;
      if (piece.lineBreak.empty())
        return endRow(RowEnd::InsideQuotes);
      // A line break inside quotes is the cell's; the cell goes on on the next line.
      take(piece.lineBreak);
      addToValue(value, piece.lineBreak);
      ++lineBreaks;
      piece.lineEnds = false;
      break;
    }
    }
  }
}

} // namespace

void copyTableRow(LineSource &source, const LinePiece &first, const TableLayout &layout,
                  ToolOutput &output, TableRow &row) {
  row.cells = 0;
  row.blank = true;
  row.lineBreaks = 0;
  for (ListingField &field : row.fields)
    field.length = 0;
  RowCopy copy{layout, output, row};
  row.end = readRow(source, first, layout.delimiter, copy, row.lineBreaks);
}

void readHeaderRow(LineSource &source, const LinePiece &first, char delimiter, std::size_t limit,
                   HeaderCells &cells) {
  HeaderCopy copy{cells, limit};
  cells.end = readRow(source, first, delimiter, copy, cells.lineBreaks);
}

std::string_view withoutBlanks(std::string_view text) {
  text.remove_prefix(blanksAtStart(text));
  text.remove_suffix(blanksAtEnd(text));
  return text;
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
