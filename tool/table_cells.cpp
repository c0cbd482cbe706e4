// The cells of tables as spreadsheets write them (RFC 4180), copied through in bounded memory.
#include "tool/table_cells.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>

namespace quorvex {

namespace {

constexpr char kQuote = '"';
constexpr std::string_view kQuoteText = "\"";

// A cell's value as it is read: the field that it fills, the length of its bytes after the
// blanks before them, and their length without the blanks after them. While those bytes are
// one run in the piece at hand, the field views them there (start); otherwise, as when a
// doubled quote breaks the run or the piece goes, its head keeps them. Of a cell that is no
// field, only the length is kept, which tells whether it is empty.
struct ValueHead {
  ListingField *field = nullptr;
  std::size_t length = 0;
  std::size_t trimmed = 0;
  const char *start = nullptr;
};

// Keeps the bytes read so far of a value viewed in place in its field's head.
void keepValueInHead(ValueHead &value) {
  if (value.start == nullptr)
    return;
  keepHead(value.field->head, 0, {value.start, value.length});
  value.start = nullptr;
}

void addToValue(ValueHead &value, std::string_view bytes) {
  if (value.length == 0)
    bytes.remove_prefix(blanksAtStart(bytes));
  if (bytes.empty())
    return;
  if (value.field != nullptr) {
    if (value.length == 0)
      value.start = bytes.data();
    else if (value.start != nullptr && value.start + value.length != bytes.data())
      keepValueInHead(value);
    if (value.start == nullptr)
      keepHead(value.field->head, value.length, bytes);
    if (const std::size_t blanks = blanksAtEnd(bytes); blanks < bytes.size())
      value.trimmed = value.length + bytes.size() - blanks;
  }
  value.length += bytes.size();
}

// What a reader does with a cell: whether its bytes are copied, and the field that its value
// fills, if any.
struct CellTarget {
  bool copied = true;
  ListingField *field = nullptr;
};

// The shape of a row as read.
struct RowShape {
  std::size_t cells = 0;
  bool blank = true; // every cell empty
  std::size_t lineBreaks = 0;
  bool crLf = false; // it ended at a CR LF
};

// Where each cell of a row goes: to a tool's output, or into a header's cells.
struct RowCopy {
  const TableLayout &layout;
  ToolOutput &output;
  TableRow &row;

  CellTarget target(std::size_t index) const {
    if (index >= layout.roles.size())
      return {};
    const CellRole role = layout.roles[index];
    return {!role.dropped, role.field ? &row.fields[*role.field] : nullptr};
  }
  void put(std::string_view bytes) const { putOutput(output, bytes); }
  static void endCell([[maybe_unused]] std::size_t bytesCopied) {}
  void keepFieldsInHead() const {
    for (ListingField &field : row.fields)
      keepInHead(field);
  }
};

struct HeaderCopy {
  HeaderCells &cells;
  std::size_t limit;
  std::size_t bytesPut = 0;

  // The value of a cell that begins past the limit is not kept: the header is too long.
  CellTarget target(std::size_t index) {
    if (bytesPut > limit)
      return {};
    cells.values.resize(index + 1);
    return {true, &cells.values[index]};
  }
  void put(std::string_view bytes) const {
    if (cells.raw.size() <= limit)
      cells.raw.append(bytes.substr(0, limit + 1 - cells.raw.size()));
  }
  void endCell(std::size_t putSoFar) {
    bytesPut = putSoFar;
    if (putSoFar <= limit)
      cells.ends.push_back(putSoFar);
  }
  void keepFieldsInHead() const {
    for (ListingField &field : cells.values)
      keepInHead(field);
  }
};

// Reads the row that begins with the piece first, cell by cell, into copy, and its shape into
// shape. The bytes to copy go on as runs of a piece's bytes: a run is all the copied cells
// that follow one another in the piece, with the delimiters between them.
template <typename Copy>
RowEnd readRow(LineSource &source, const LinePiece &first, char delimiter, Copy &copy,
               RowShape &shape) {
  LinePiece piece = first;
  std::string_view rest = piece.text; // of the piece, not yet read
  bool breakInside = false;           // the piece's line break is inside quotes: the cell's
  enum class At { CellStart, Unquoted, Quoted, AfterQuote };
  At at = At::CellStart;
  CellTarget cell = copy.target(0);
  ValueHead value{cell.field};
  bool anyCopied = false;
  const char *runStart = cell.copied ? rest.data() : nullptr; // none while a cell is dropped
  std::size_t copied = 0;                                     // bytes handed on to copy
  const auto copiedTo = [&](const char *place) {
    return copied + (runStart != nullptr ? static_cast<std::size_t>(place - runStart) : 0);
  };
  const auto endRun = [&](const char *place) {
    if (runStart != nullptr && place != runStart) {
      copy.put({runStart, static_cast<std::size_t>(place - runStart)});
      copied = copiedTo(place);
    }
    runStart = nullptr;
  };
  // The bytes of the cell, read as its value where that matters.
  const auto take = [&](std::string_view bytes) {
    if (value.field != nullptr || shape.blank)
      addToValue(value, bytes);
  };
  const auto endCell = [&](const char *place) {
    ++shape.cells;
    if (value.field != nullptr) {
      value.field->length = value.trimmed;
      value.field->inPlace = value.start;
    }
    shape.blank = shape.blank && value.length == 0;
    copy.endCell(copiedTo(place));
    anyCopied = anyCopied || cell.copied;
  };
  const auto endRow = [&](RowEnd end) {
    const char *const place = rest.data();
    endCell(place);
    endRun(place);
    if (end == RowEnd::InsideQuotes && cell.copied)
      copy.put(kQuoteText);
    return end;
  };

  for (;;) {
    if (rest.empty() && !piece.lineEnds) {
      endRun(piece.text.data() + piece.text.size() + (breakInside ? piece.lineBreakSize : 0));
      // What is viewed of the piece is kept before the piece goes.
      copy.keepFieldsInHead();
      if (value.field != nullptr)
        keepValueInHead(value);
      const std::optional<LinePiece> next = takeLinePiece(source);
      if (!next)
        return endRow(at == At::Quoted ? RowEnd::InsideQuotes : RowEnd::InputEnd);
      piece = *next;
      rest = piece.text;
      breakInside = false;
      runStart = cell.copied ? rest.data() : nullptr;
      continue;
    }
    switch (at) {
    case At::CellStart:
    case At::AfterQuote:
      // A quote opens a cell, or after a quote inside one stands for one quote; any other
      // byte (outside quotes, a quote after the start is an ordinary byte, as spreadsheets
      // read it) is the cell's up to the delimiter.
      if (!rest.empty() && rest.front() == kQuote) {
        if (at == At::AfterQuote)
          take(kQuoteText);
        rest.remove_prefix(1);
        at = At::Quoted;
        break;
      }
      at = At::Unquoted;
      [[fallthrough]];
    case At::Unquoted: {
      const std::size_t delimiterAt = rest.find(delimiter);
      take(rest.substr(0, delimiterAt));
      if (delimiterAt == std::string_view::npos) {
        rest.remove_prefix(rest.size());
        if (piece.lineEnds) {
          shape.crLf = piece.lineBreak() == "\r\n";
          return endRow(piece.lineBreak().empty() ? RowEnd::InputEnd : RowEnd::LineBreak);
        }
        break;
      }
      // The delimiter joins two copied cells; before a dropped one the run ends, and after
      // one a run starts again, with the delimiter when a cell before it was copied.
      const char *const delimiterPlace = rest.data() + delimiterAt;
      endCell(delimiterPlace);
      const bool copiedBefore = cell.copied;
      cell = copy.target(shape.cells);
      if (copiedBefore && !cell.copied)
        endRun(delimiterPlace);
      else if (!copiedBefore && cell.copied)
        runStart = anyCopied ? delimiterPlace : delimiterPlace + 1;
      rest.remove_prefix(delimiterAt + 1);
      value = ValueHead{cell.field};
      at = At::CellStart;
      break;
    }
    case At::Quoted: {
      const std::size_t quote = rest.find(kQuote);
      take(rest.substr(0, quote));
      if (quote != std::string_view::npos) {
        rest.remove_prefix(quote + 1);
        at = At::AfterQuote;
        break;
      }
      rest.remove_prefix(rest.size());
      if (!piece.lineEnds)
        break;
      if (piece.lineBreak().empty())
        return endRow(RowEnd::InsideQuotes);
      // A line break inside quotes is the cell's; the cell goes on on the next line.
      take(piece.lineBreak());
      ++shape.lineBreaks;
      breakInside = true;
      piece.lineEnds = false;
      break;
    }
    }
  }
}

} // namespace

void copyTableRow(LineSource &source, const LinePiece &first, const TableLayout &layout,
                  ToolOutput &output, TableRow &row) {
  for (ListingField &field : row.fields)
    field.length = 0;
  RowCopy copy{layout, output, row};
  RowShape shape;
  row.end = readRow(source, first, layout.delimiter, copy, shape);
  row.cells = shape.cells;
  row.blank = shape.blank;
  row.lineBreaks = shape.lineBreaks;
}

void readHeaderRow(LineSource &source, const LinePiece &first, char delimiter, std::size_t limit,
                   HeaderCells &cells) {
  HeaderCopy copy{cells, limit};
  RowShape shape;
  cells.end = readRow(source, first, delimiter, copy, shape);
  cells.lineBreaks = shape.lineBreaks;
  cells.crLf = shape.crLf;
}

std::string_view withoutBlanks(std::string_view text) {
  text.remove_prefix(blanksAtStart(text));
  text.remove_suffix(blanksAtEnd(text));
  return text;
}

CellSyntax cellSyntaxOf(char delimiter) {
  CellSyntax syntax;
  syntax.delimiter = delimiter;
  for (const char c : {delimiter, kQuote, '\r', '\n'})
    syntax.needsQuotes[static_cast<unsigned char>(c)] = true;
  return syntax;
}

namespace {

bool holdsByteNeedingQuotes(std::string_view cell, const CellSyntax &syntax) {
  return std::ranges::any_of(
      cell, [&syntax](char c) { return syntax.needsQuotes[static_cast<unsigned char>(c)]; });
}

} // namespace

void quoteCellInPlace(OutputLine &line, std::size_t start, const CellSyntax &syntax) {
  const std::string_view cell = line.view().substr(start);
  if (!holdsByteNeedingQuotes(cell, syntax))
    return;
  const auto quotes = static_cast<std::size_t>(std::count(cell.begin(), cell.end(), kQuote));
  const std::size_t end = line.size + quotes + 2;
  assert(end <= line.characters.size());
  // From the last byte back, each byte moved to its place once, a quote written twice.
  std::size_t to = end;
  line.characters[--to] = kQuote;
  for (std::size_t from = line.size; from > start;) {
    const char c = line.characters[--from];
    line.characters[--to] = c;
    if (c == kQuote)
      line.characters[--to] = kQuote;
  }
  line.characters[--to] = kQuote;
  line.size = end;
}

void appendAddedCell(OutputLine &line, const CellSyntax &syntax, std::string_view text) {
  appendChar(line, syntax.delimiter);
  const std::size_t start = line.size;
  appendText(line, text);
  quoteCellInPlace(line, start, syntax);
}

} // namespace quorvex
