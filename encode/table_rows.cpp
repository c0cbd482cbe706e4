// The TSV tables of quorvex-encode: a header that names its columns, and rows copied through
// in bounded memory, cell by cell, with the cells of the four columns that a record needs.
#include "encode/table_rows.h"

#include "listing/field_quoting.h"

#include <algorithm>
#include <cctype>

namespace quorvex {

namespace {

// A header longer than this is no header of a listing.
constexpr std::size_t kHeaderLimit = 65536;

bool sameName(std::string_view cell, std::string_view name) {
  if (cell.size() != name.size())
    return false;
  for (std::size_t i = 0; i < cell.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(cell[i])) != name[i])
      return false;
  return true;
}

} // namespace

TableHeader readTableHeader(ByteSource &source) {
  TableHeader header;
  std::string cells;
  for (int c = peekLineChar(source); c >= 0; c = peekLineChar(source)) {
    if (cells.size() == kHeaderLimit) {
      header.problem = "header line longer than 65536 characters";
      header.quoted = quoteField(cells, cells.size() + 1);
      return header;
    }
    cells += static_cast<char>(c);
    takeLineChar(source);
  }
  header.quoted = quoteField(cells, cells.size());
  if (cells.empty() && peekLineChar(source) == kEndOfInput) {
    header.problem = "no header line";
    return header;
  }
  std::array<std::optional<std::size_t>, 4> found{};
  bool anyKept = false;
  std::string_view rest = cells;
  for (std::size_t index = 0;; ++index) {
    const std::size_t tab = rest.find('\t');
    const std::string_view cell = rest.substr(0, tab);
    for (std::size_t k = 0; k < kKeyColumns.size(); ++k)
      if (sameName(cell, kKeyColumns[k]) && !found[k])
        found[k] = index;
    if (sameName(cell, "code") && !header.columns.code)
      header.columns.code = index;
    else if (sameName(cell, "note") && !header.columns.note)
      header.columns.note = index;
    else {
      header.line += std::string(anyKept ? "\t" : "") + std::string(cell);
      anyKept = true;
    }
    header.columns.count = index + 1;
    if (tab == std::string_view::npos)
      break;
    rest.remove_prefix(tab + 1);
  }
  for (std::size_t k = 0; k < kKeyColumns.size(); ++k) {
    if (!found[k]) {
      header.problem = "the header lacks the column " + std::string(kKeyColumns[k]);
      return header;
    }
    header.columns.key[k] = *found[k];
  }
  header.line += anyKept ? "\tcode\tnote\n" : "code\tnote\n";
  return header;
}

namespace {

// The key field that cell index of a row fills, if any.
ListingField *keyFieldOf(TableRow &row, const TableColumns &columns, std::size_t index) {
  for (std::size_t k = 0; k < columns.key.size(); ++k)
    if (columns.key[k] == index)
      return &row.key[k];
  return nullptr;
}

void keepHead(ListingField &field, std::string_view cell) {
  const std::size_t count = std::min(cell.size(), field.head.size());
  cell.copy(field.head.data(), count);
  field.length = cell.size();
}

// The row when all of its line is at hand: each cell found and copied whole, and the line
// copied in one piece when it drops no code or note cell.
TableRow copyRowAtHand(std::string_view line, const TableColumns &columns, ToolOutput &output) {
  const bool keepsEveryCell = !columns.code && !columns.note;
  if (keepsEveryCell)
    putOutput(output, line);
  TableRow row;
  bool anyWritten = false;
  for (std::size_t index = 0;; ++index) {
    const std::size_t tab = line.find('\t');
    const std::string_view cell = line.substr(0, tab);
    if (!keepsEveryCell && index != columns.code && index != columns.note) {
      if (anyWritten)
        putOutput(output, "\t");
      putOutput(output, cell);
      anyWritten = true;
    }
    if (ListingField *key = keyFieldOf(row, columns, index))
      keepHead(*key, cell);
    row.cells = index + 1;
    if (tab == std::string_view::npos)
      return row;
    line.remove_prefix(tab + 1);
  }
}

} // namespace

TableRow copyTableRow(ByteSource &source, const TableColumns &columns, ToolOutput &output) {
  // Nearly always the whole line is in the buffer: its cells are copied a cell at a time.
  // copyTableRowByRules is the reference, a character at a time for lines of any length.
  if (const std::optional<std::string_view> line = restOfLineAtHand(source)) {
    const TableRow row = copyRowAtHand(*line, columns, output);
    takeLineChars(source, line->size());
    return row;
  }
  return copyTableRowByRules(source, columns, output);
}

TableRow copyTableRowByRules(ByteSource &source, const TableColumns &columns, ToolOutput &output) {
  TableRow row;
  bool anyWritten = false;
  for (std::size_t index = 0;; ++index) {
    const bool dropped = index == columns.code || index == columns.note;
    if (!dropped && anyWritten)
      putOutput(output, "\t");
    anyWritten = anyWritten || !dropped;
    ListingField *key = keyFieldOf(row, columns, index);
    if (key != nullptr)
      key->length = 0;
    int c = peekLineChar(source);
    for (; c >= 0 && c != '\t'; c = peekLineChar(source)) {
      const char byte = static_cast<char>(c);
      if (!dropped)
        putOutput(output, std::string_view(&byte, 1));
      if (key != nullptr) {
        if (key->length < key->head.size())
          key->head[key->length] = byte;
        ++key->length;
      }
      takeLineChar(source);
    }
    row.cells = index + 1;
    if (c != '\t')
      return row;
    takeLineChar(source);
  }
}

} // namespace quorvex
