// The header of a table: the names of its columns, matched to the fields that a tool reads.
#include "tool/table_header.h"

#include "records/field_quoting.h"
#include "tool/messages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace quorvex {

namespace {

// A header longer than this is no header of a table.
constexpr std::size_t kHeaderLimit = 65536;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The name in a header's cell: its value, without the quotes around it that a blank before
// them left in it (` "DATE"` is a cell of its own, whose quotes are its text, by RFC 4180).
std::string_view nameIn(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return withoutBlanks(value.substr(1, value.size() - 2));
  return value;
}

// What the input is when its start shows that it is no table of text in single bytes: text in
// UTF-32 or UTF-16, by their byte-order marks (UTF-32's little-endian mark begins as UTF-16's,
// so it is looked for first), or a workbook (.xlsx, .ods), which is a zip archive of XML.
std::optional<Message> otherFile(LineSource &source) {
  struct Start {
    std::string_view bytes;
    Message message;
  };
  constexpr std::array kStarts = {
      Start{{"\xFF\xFE\0\0", 4}, Message::Utf32Table},
      Start{{"\0\0\xFE\xFF", 4}, Message::Utf32Table}, Start{"\xFF\xFE", Message::Utf16Table},
      Start{"\xFE\xFF", Message::Utf16Table}, Start{"PK\x03\x04", Message::Workbook}};
  const auto *const found = std::ranges::find_if(
      kStarts, [&source](const Start &start) { return beginsWith(source, start.bytes); });
  if (found == kStarts.end())
    return std::nullopt;
  return found->message;
}

bool namesColumn(std::string_view cell, const ColumnName &column) {
  cell = nameIn(cell);
  return sameName(cell, column.name) ||
         std::any_of(
             column.otherNames.begin(), column.otherNames.end(),
             [&](std::string_view other) { return !other.empty() && sameName(cell, other); });
}

} // namespace

TableHeader readTableHeader(LineSource &source, const CellSyntax &syntax,
                            const TableColumns &columns, std::span<const std::string> chosen) {
  const char delimiter = syntax.delimiter;
  TableHeader header;
  header.layout.delimiter = delimiter;
  // UTF-8's byte-order mark is taken; the starts of other files are a problem.
  header.byteOrderMark = takeUtf8Mark(source);
  if (const std::optional<Message> other =
          header.byteOrderMark ? std::nullopt : otherFile(source)) {
    header.problem = messageText(*other);
    return header;
  }
  const std::optional<LinePiece> first = takeLinePiece(source);
  if (!first) {
    header.problem = messageText(Message::NoHeaderLine);
    header.quoted = quoteField("", 0);
    return header;
  }
  HeaderCells cells;
  readHeaderRow(source, *first, delimiter, kHeaderLimit, cells);
  header.lineBreaks = cells.lineBreaks;
  // A table written with CR LF, as Windows programs write it, is written back so.
  if (cells.crLf)
    header.lineEnd = "\r\n";
  header.quoted = quoteField(cells.raw, cells.raw.size());
  if (cells.raw.size() > kHeaderLimit || cells.end == RowEnd::InsideQuotes) {
    header.problem = messageText(cells.raw.size() > kHeaderLimit ? Message::HeaderTooLong
                                                                 : Message::RowEndsInsideQuotes);
    return header;
  }
  header.cells = cells.values.size();
  header.layout.roles.resize(header.cells);
  for (std::size_t k = 0; k < columns.read.size(); ++k) {
    const ColumnName column = chosen.empty() ? columns.read[k] : ColumnName{chosen[k], {}};
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < header.cells; ++i) {
      const ListingField &value = cells.values[i];
      if (!value.complete() || !namesColumn(value.text(), column))
        continue;
      // Two columns for one field, or one column for two: which to read is no guess to make.
      if (found || header.layout.roles[i].field) {
        header.problem = messageWith(Message::HeaderNamesTwice, {column.name});
        return header;
      }
      found = i;
      header.layout.roles[i].field = static_cast<std::uint8_t>(k);
    }
    if (!found) {
      header.problem = messageWith(Message::HeaderLacksColumn, {column.name});
      return header;
    }
  }
  // The header to write: the input's cells, bar those of the added columns, then their names.
  if (header.byteOrderMark)
    header.line = kUtf8Mark;
  bool anyKept = false;
  for (std::size_t i = 0; i < header.cells; ++i) {
    CellRole &role = header.layout.roles[i];
    const ListingField &value = cells.values[i];
    role.dropped =
        !role.field && value.complete() &&
        std::any_of(columns.added.begin(), columns.added.end(),
                    [&](std::string_view name) { return sameName(nameIn(value.text()), name); });
    if (role.dropped)
      continue;
    if (anyKept)
      header.line += delimiter;
    const std::size_t begin = i == 0 ? 0 : cells.ends[i - 1] + 1;
    header.line.append(cells.raw, begin, cells.ends[i] - begin);
    anyKept = true;
  }
  OutputLine added;
  for (const std::string_view name : columns.added)
    appendAddedCell(added, syntax, name);
  header.line += added.view();
  header.line += header.lineEnd;
  return header;
}

std::string columnsProblem(std::string_view columns, std::size_t count,
                           std::string_view wrongCount) {
  if (columns.empty())
    return {};
  const std::optional<std::vector<std::string>> names = splitColumnNames(columns, count);
  if (!names)
    return std::string(wrongCount);
  for (std::size_t i = 0; i < names->size(); ++i)
    for (std::size_t j = i + 1; j < names->size(); ++j)
      if (sameName((*names)[i], (*names)[j]))
        return messageWith(Message::ColumnsNameTwice,
                           {quoteField((*names)[j], (*names)[j].size())});
  return {};
}

std::optional<std::vector<std::string>> splitColumnNames(std::string_view list, std::size_t count) {
  std::vector<std::string> names;
  for (;;) {
    const std::size_t comma = list.find(',');
    const std::string_view name = withoutBlanks(list.substr(0, comma));
    if (name.empty())
      return std::nullopt;
    names.emplace_back(name);
    if (comma == std::string_view::npos)
      break;
    list.remove_prefix(comma + 1);
  }
  if (names.size() != count)
    return std::nullopt;
  return names;
}

} // namespace quorvex
