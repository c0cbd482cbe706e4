// The TSV tables of quorvex-encode: a header that names its columns, and rows copied through
// in bounded memory, cell by cell, with the cells of the four columns that a record needs.
#include "encode/table_rows.h"

#include "tool/field_quoting.h"
#include "tool/messages.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <numeric>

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

TableHeader readTableHeader(LineSource &source) {
  TableHeader header;
  std::string cells;
  for (int c = peekLineChar(source); c >= 0; c = peekLineChar(source)) {
    if (cells.size() == kHeaderLimit) {
      header.problem = messageText(Message::HeaderTooLong);
      header.quoted = quoteField(cells, cells.size() + 1);
      return header;
    }
    cells += static_cast<char>(c);
    takeLineChar(source);
  }
  header.quoted = quoteField(cells, cells.size());
  if (cells.empty() && peekLineChar(source) == kEndOfInput) {
    header.problem = messageText(Message::NoHeaderLine);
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
      header.problem =
          std::string(messageText(Message::HeaderLacksColumn)) + std::string(kKeyColumns[k]);
      return header;
    }
    header.columns.key[k] = *found[k];
  }
  std::array<std::size_t, 4> &order = header.columns.keysInRowOrder;
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return header.columns.key[a] < header.columns.key[b];
  });
  header.line += anyKept ? "\tcode\tnote\n" : "code\tnote\n";
  return header;
}

namespace {

// The key fields of a row, met in the order of its cells.
struct KeyCells {
  TableRow &row;
  const TableColumns &columns;
  std::size_t next = 0; // of columns.keysInRowOrder: the key that comes next
};

// The key field that cell index fills, if any; the cells are asked for in order, each once.
ListingField *keyFieldOf(KeyCells &keys, std::size_t index) {
  if (keys.next == keys.columns.keysInRowOrder.size())
    return nullptr;
  const std::size_t k = keys.columns.keysInRowOrder[keys.next];
  if (keys.columns.key[k] != index)
    return nullptr;
  ++keys.next;
  return &keys.row.key[k];
}

void keepHead(ListingField &field, std::string_view cell) {
  const std::size_t count = std::min(cell.size(), field.head.size());
  cell.copy(field.head.data(), count);
  field.length = cell.size();
}

// A row with no cells and empty key fields, before it is read.
void startRow(TableRow &row) {
  row.cells = 0;
  for (ListingField &key : row.key)
    key.length = 0;
}

// Writes the cells of a row, all of whose line is at hand, without its code and note cells.
void writeRowAtHand(std::string_view line, const TableColumns &columns, ToolOutput &output) {
  if (!columns.code && !columns.note)
    return putOutput(output, line);
  bool anyWritten = false;
  for (std::size_t index = 0;; ++index) {
    const std::size_t tab = line.find('\t');
    if (index != columns.code && index != columns.note) {
      if (anyWritten)
        putOutput(output, "\t");
      putOutput(output, line.substr(0, tab));
      anyWritten = true;
    }
    if (tab == std::string_view::npos)
      return;
    line.remove_prefix(tab + 1);
  }
}

// Fills row when all of the row's line is at hand: its cells found and copied whole. False,
// with nothing taken or written, when the line's end is not in the buffer.
bool copyRowAtHand(LineSource &source, const TableColumns &columns, ToolOutput &output,
                   TableRow &row) {
  const std::optional<std::string_view> line = lineAtHand(source);
  if (!line)
    return false;
  startRow(row);
  writeRowAtHand(*line, columns, output);
  const char *cell = line->data();
  const char *const end = cell + line->size();
  KeyCells keys{row, columns};
  std::size_t index = 0;
  for (;; ++index) {
    const auto *const tab =
        static_cast<const char *>(std::memchr(cell, '\t', static_cast<std::size_t>(end - cell)));
    const char *const cellEnd = tab != nullptr ? tab : end;
    if (ListingField *key = keyFieldOf(keys, index))
      keepHead(*key, std::string_view(cell, static_cast<std::size_t>(cellEnd - cell)));
    if (tab == nullptr)
      break;
    cell = tab + 1;
  }
  row.cells = index + 1;
  takeLineChars(source, line->size());
  return true;
}

} // namespace

void copyTableRow(LineSource &source, const TableColumns &columns, ToolOutput &output,
                  TableRow &row) {
  // Nearly always the whole line is in the buffer: it is copied whole, its cells found in it.
  // copyTableRowByRules is the reference, a character at a time for lines of any length.
  if (!copyRowAtHand(source, columns, output, row))
    copyTableRowByRules(source, columns, output, row);
}

void copyTableRowByRules(LineSource &source, const TableColumns &columns, ToolOutput &output,
                         TableRow &row) {
  startRow(row);
  KeyCells keys{row, columns};
  bool anyWritten = false;
  for (std::size_t index = 0;; ++index) {
    const bool dropped = index == columns.code || index == columns.note;
    if (!dropped && anyWritten)
      putOutput(output, "\t");
    anyWritten = anyWritten || !dropped;
    ListingField *key = keyFieldOf(keys, index);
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
      return;
    takeLineChar(source);
  }
}

} // namespace quorvex
