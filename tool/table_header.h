// The header of a table: the names of its columns, matched to the fields that a tool reads,
// in any order and any case, with the other names that spreadsheets give them.
#pragma once

#include "io/line_source.h"
#include "tool/table_cells.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// A column that a tool reads: its name, and the other names that it goes by.
struct ColumnName {
  std::string_view name;
  std::array<std::string_view, 2> otherNames{};
};

// The columns of a tool's tables: those it reads (in the order of TableRow::fields), and those
// it adds at the end of each row, in place of any column of the input with that name.
struct TableColumns {
  std::span<const ColumnName> read;
  std::span<const std::string_view> added;
};

// The header line read, or what is wrong with it.
struct TableHeader {
  TableLayout layout;
  std::size_t cells = 0;
  std::size_t lineBreaks = 0;      // inside its quoted names
  bool byteOrderMark = false;      // the input began with UTF-8's, and the header line does too
  std::string_view lineEnd = "\n"; // of the table's rows: CR LF where the header ends so
  std::string line;                // the header to write, the added names at the end
  std::string problem;             // empty when the header is sound
  std::string quoted;              // the header quoted, for the message of a problem
};

// Reads the first row of source as the header of a table whose cells are written as syntax
// says. The names in chosen (from --columns), when there are any, stand for the read columns'
// own. A read column that the header lacks or names twice is a problem.
TableHeader readTableHeader(LineSource &source, const CellSyntax &syntax,
                            const TableColumns &columns, std::span<const std::string> chosen);

// The usage error of --columns for a tool that reads count columns: wrongCount when it names
// another number of them, or that it names one twice (in any case, as header names match);
// empty when it is sound or not given.
std::string columnsProblem(std::string_view columns, std::size_t count,
                           std::string_view wrongCount);

// The names of --columns, separated by commas, when there are count of them; nothing otherwise.
std::optional<std::vector<std::string>> splitColumnNames(std::string_view list, std::size_t count);

} // namespace quorvex
