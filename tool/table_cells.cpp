// The cells of tables as spreadsheets write them (RFC 4180), copied through in bounded memory.
#include "tool/table_cells.h"

#include <algorithm>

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

// A cell's value as it is read: its head, its length and its length without trailing blanks.
struct ValueHead {
  ListingField &field;
  std::size_t length = 0;
  std::size_t trimmed = 0;
};

void addToValue(ValueHead &value, std::string_view bytes) {
  for (const char c : bytes) {
    if (value.length == 0 && isBlank(c))
      continue; // blanks before the value
    if (value.length < value.field.head.size())
      value.field.head[value.length] = c;
    ++value.length;
    if (!isBlank(c))
      value.trimmed = value.length;
  }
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
  const auto endsRun = [&](char c) {
    if (c == '\0' || c == 26)
      return true;
    if (insideQuotes)
      return c == kQuote;
    return c == delimiter || c == '\n' || c == '\r';
  };
  const char *const stop = std::find_if(first + 1, end, endsRun);
  return {first, static_cast<std::size_t>(stop - first)};
}

} // namespace

CellEnd readTableCell(LineSource &source, char delimiter, const CellCopy &copy,
                      ListingField &value, LineBreakCount &lineBreaks) {
  ValueHead head{value};
  const auto finish = [&](CellEnd end) {
    value.length = head.trimmed;
    return end;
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

void copyTableRow(LineSource &source, const TableLayout &layout, ToolOutput &output,
                  TableRow &row) {
  row.cells = 0;
  row.blank = true;
  row.lineBreaks = {};
  for (ListingField &field : row.fields)
    field.length = 0;
  ListingField other; // the value of a cell that is no field, to tell whether it is empty
  bool anyCopied = false;
  for (std::size_t index = 0;; ++index) {
    const CellRole role = index < layout.roles.size() ? layout.roles[index] : CellRole{};
    if (!role.dropped && anyCopied)
      putOutput(output, std::string_view(&layout.delimiter, 1));
    anyCopied = anyCopied || !role.dropped;
    ListingField &value = role.field ? row.fields[*role.field] : other;
    const CellCopy copy{role.dropped ? nullptr : &output, nullptr};
    const CellEnd end = readTableCell(source, layout.delimiter, copy, value, row.lineBreaks);
    row.blank = row.blank && value.length == 0;
    row.cells = index + 1;
    if (end == CellEnd::InsideQuotes && !role.dropped)
      putOutput(output, "\"");
    if (end != CellEnd::Delimiter) {
      row.end = end;
      return;
    }
  }
}

void appendAddedCell(std::string &line, char delimiter, std::string_view text) {
  line += delimiter;
  const bool needsQuotes = text.find_first_of(std::string{delimiter, kQuote, '\r', '\n'}) !=
                           std::string_view::npos;
  if (!needsQuotes) {
    line += text;
    return;
  }
  line += kQuote;
  for (const char c : text) {
    if (c == kQuote)
      line += kQuote;
    line += c;
  }
  line += kQuote;
}

void putAddedCell(ToolOutput &output, char delimiter, std::string_view text) {
  std::string cell;
  appendAddedCell(cell, delimiter, text);
  putOutput(output, cell);
}

} // namespace quorvex
