// The cells of tables as spreadsheets write them, and their header.
#include "tool/table_cells.h"
#include "tool/table_header.h"

#include "file_holding.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace quorvex {
namespace {

constexpr std::array<ColumnName, 2> kRead = {ColumnName{"date", {}},
                                             ColumnName{"start", {"time", "start time"}}};
constexpr std::array<std::string_view, 2> kAdded = {"code", "note"};

// The rows of table after its header as the tool copies them, each followed by "|" and its
// cell count, then by its fields' values after "/".
std::string copiedRows(LineSource &source, char delimiter,
                       std::span<const std::string> chosen = {}) {
  static ToolOutput output{"test"};
  startToolOutput(output);
  std::string copied;
  output.buffer.sink = OutputSink{-1, &copied};
  const TableHeader header =
      readTableHeader(source, cellSyntaxOf(delimiter), {kRead, kAdded}, chosen);
  if (!header.problem.empty())
    return header.problem;
  putOutput(output, header.line);
  TableRow row; // one for the whole table, as the tools keep it
  while (const std::optional<LinePiece> first = takeLinePiece(source)) {
    copyTableRow(source, *first, header.layout, output, row);
    putOutput(output, "|" + std::to_string(row.cells));
    for (std::size_t k = 0; k < kRead.size(); ++k)
      putOutput(output, "/" + std::string(row.fields[k].text()));
    if (row.blank)
      putOutput(output, " blank");
    if (row.lineBreaks > 0)
      putOutput(output, " +" + std::to_string(row.lineBreaks));
    if (row.end == RowEnd::InsideQuotes)
      putOutput(output, " open");
    putOutput(output, "\n");
  }
  flushOutputBuffer(output.buffer);
  return copied;
}

std::string copiedRows(std::string_view table, char delimiter) {
  LineSource source = memorySource(table, "in", false);
  source.crEndsLine = true; // as the tools read
  return copiedRows(source, delimiter);
}

TEST(TableCells, QuotedCellsAreCopiedAsWrittenAndReadAsMeant) {
  struct Case {
    std::string_view table;
    char delimiter;
    std::string_view copied;
  };
  for (const Case &c : {
           // Every cell as it was written, quotes and all; the values without them.
           Case{"date,start\n\"12/25/93\",\"8:00 pm\"\n", ',',
                "date,start,code,note\n\"12/25/93\",\"8:00 pm\"|2/12/25/93/8:00 pm\n"},
           // A delimiter, a doubled quote and line breaks inside quotes belong to the cell.
           Case{"title,date,start\n\"a,b \"\"c\"\"\r\nd\",1,2\nx,3,4\n", ',',
                "title,date,start,code,note\n\"a,b \"\"c\"\"\r\nd\",1,2|3/1/2 +1\nx,3,4|3/3/4\n"},
           Case{"date\tstart\n\"\"\"1\"\"\"\t\"8\t00\"\n", '\t',
                "date\tstart\tcode\tnote\n\"\"\"1\"\"\"\t\"8\t00\"|2/\"1\"/8\t00\n"},
           // A quote after a cell's start is an ordinary character; text after the closing
           // quote belongs to the cell; blanks around a value are not of it.
           Case{"date;start\n5\" tv;\"8\"pm\n  1 ;\" 2 \"\n", ';',
                "date;start;code;note\n5\" tv;\"8\"pm|2/5\" tv/8pm\n  1 ;\" 2 \"|2/1/2\n"},
           // Empty rows and rows of empty cells are blank; a lone CR ends a row too.
           Case{"date,start\n\n,\n\"\",\"\"\r1,2\r\n", ',',
                "date,start,code,note\n|1// blank\n,|2// blank\n\"\",\"\"|2// blank\n1,2|2/1/2\n"},
           // The code and note columns of the input give way to those added at the end.
           Case{"Code,date,NOTE,start\n1,2,3,4\n", ',', "date,start,code,note\n2,4|4/2/4\n"},
           // A row that the input ends inside its quotes takes all after it, and is closed.
           Case{"date,start\n1,\"2\n3,4\n", ',',
                "date,start,code,note\n1,\"2\n3,4\n\"|2/1/2\n3,4\n +2 open\n"},
           Case{"date,start\n1,2", ',', "date,start,code,note\n1,2|2/1/2\n"},
       })
    EXPECT_EQ(copiedRows(c.table, c.delimiter), c.copied) << c.table;
}

// The blanks after a value are no part of it however long they run, quoted or not, on a row
// of one line or of several: a date padded to 80 columns is a date.
TEST(TableCells, BlanksAfterAValueAtEveryLength) {
  for (const std::size_t blanks : {0U, 31U, 32U, 33U, 80U}) {
    const std::string padded = "12/25/93" + std::string(blanks, ' ');
    for (const std::string &cell : {padded, "\"" + padded + "\"", "\"" + padded + "\"  "}) {
      for (const std::string &after : {std::string("\n"), std::string(",\"a\nb\"\n")}) {
        const std::string table = "date,start,title\n" + cell + ",8pm" + after;
        const std::string rows = copiedRows(table, ',');
        EXPECT_NE(rows.find("/12/25/93/8pm"), std::string::npos) << table << "\n" << rows;
      }
    }
  }
}

// However the reads fall, a cell is the same: here 7 bytes a read, across every quote.
TEST(TableCells, CellsStraddlingReads) {
  const std::string table = "date,start,title\n\"1\",\"2\",\"" + std::string(1000, 'x') +
                            "\"\"\r\n" + std::string(999, ',') + "\"\n3,4,5\n";
  const testing_support::FileHolding file(table);
  std::array<char, 7> storage{};
  LineSource source = fileSource(file.fd(), "in", false, storage);
  source.crEndsLine = true;
  const std::string copied = copiedRows(source, ',');
  EXPECT_EQ(copied, copiedRows(table, ','));
  EXPECT_EQ(copied.substr(copied.size() - 12), "3,4,5|3/3/4\n");
}

// Tables of every kind of cell, a dropped column among them, read through buffers so small
// that cells, quotes, doubled quotes and line breaks fall on every side of a piece's end,
// give the rows that the same bytes give in one piece.
TEST(TableCells, RowsWhateverThePieces) {
  const std::array<std::string_view, 12> cells = {"12/25/93",
                                                  "8 pm",
                                                  "",
                                                  "  x  ",
                                                  "\"a,b\"",
                                                  "\"q\"\"q\"",
                                                  "\"line\r\nbreak\"",
                                                  "p\"q",
                                                  "\"\"",
                                                  "\"open",
                                                  std::string_view("n\0l", 3),
                                                  "\"x\"y"};
  std::uint32_t state = 11;
  for (int table = 0; table < 200; ++table) {
    std::string bytes = table % 2 == 0 ? "date,code,start\n" : "code,start,date,title\r\n";
    for (int row = 0; row < 6; ++row) {
      state = state * 1103515245 + 12345;
      const std::size_t count = 1 + (state >> 28) % 5;
      for (std::size_t cell = 0; cell < count; ++cell) {
        if (cell > 0)
          bytes += ',';
        bytes += cells[(state >> (cell * 4 + 2)) % cells.size()];
      }
      bytes += (state >> 24) % 3 == 0 ? "\r\n" : "\n";
    }
    const std::string whole = copiedRows(bytes, ',');
    for (const std::size_t bufferSize : {3U, 5U, 8U, 13U}) {
      const testing_support::FileHolding file(bytes);
      std::vector<char> storage(bufferSize);
      LineSource source = fileSource(file.fd(), "in", false, storage);
      source.crEndsLine = true;
      EXPECT_EQ(copiedRows(source, ','), whole) << bytes << " through " << bufferSize;
    }
  }
}

TEST(TableCells, AddedCellsAreQuotedOnlyWhereTheyNeedIt) {
  struct Case {
    char delimiter;
    std::string_view text, written;
  };
  for (const Case &c : {Case{',', "2019", ",2019"}, Case{',', "", ","},
                        Case{',', "rounded to 20:00, 60 min", ",\"rounded to 20:00, 60 min\""},
                        Case{'\t', "rounded to 20:00, 60 min", "\trounded to 20:00, 60 min"},
                        Case{'\t', "a\tb", "\t\"a\tb\""}, Case{';', "4,68", ";4,68"},
                        Case{',', "say \"x\"", ",\"say \"\"x\"\"\""},
                        Case{',', "a\nb", ",\"a\nb\""}, Case{',', "a\rb", ",\"a\rb\""}}) {
    OutputLine line;
    appendAddedCell(line, cellSyntaxOf(c.delimiter), c.text);
    EXPECT_EQ(line.view(), c.written) << c.text;
  }
}

// The byte marks against the rule that they stand for, for every byte and several delimiters.
TEST(TableCells, SyntaxMarksExactlyTheBytesThatNeedQuotes) {
  for (const char delimiter : {'\t', ',', ';', '|', ':', '0', '\xE9'}) {
    const CellSyntax syntax = cellSyntaxOf(delimiter);
    for (int value = 0; value < 256; ++value) {
      const char c = static_cast<char>(value);
      OutputLine line;
      appendAddedCell(line, syntax, std::string_view(&c, 1));
      const bool quoted = c == delimiter || c == '"' || c == '\r' || c == '\n';
      EXPECT_EQ(line.size, quoted ? (c == '"' ? 5u : 4u) : 2u) << delimiter << " " << value;
    }
  }
}

TEST(TableHeader, NamesInAnyCaseWithOtherNamesAndAMark) {
  struct Case {
    std::string_view table, copied;
  };
  for (const Case &c : {
           Case{"Title\tSTART\tdate\n", "Title\tSTART\tdate\tcode\tnote\n"},
           Case{" Date \t\"Start Time\"\n", " Date \t\"Start Time\"\tcode\tnote\n"},
           Case{"time\tdate\n", "time\tdate\tcode\tnote\n"},
           // UTF-8's byte-order mark is no part of the first name, and is written again.
           Case{"\xEF\xBB\xBF"
                "Date\tStart\n",
                "\xEF\xBB\xBF"
                "Date\tStart\tcode\tnote\n"},
           Case{"\xEF\xBB\xBF\"Date\"\tStart\n1\t2\n",
                "\xEF\xBB\xBF\"Date\"\tStart\tcode\tnote\n1\t2|2/1/2\n"},
           // A blank before a quoted name leaves the quotes in the cell's text, as a CSV
           // written by hand has it: the name within them is matched, and kept as it is.
           Case{" \"DATE\"\t \" start \" \n", " \"DATE\"\t \" start \" \tcode\tnote\n"},
           Case{"date\tstart\t \"code\"\n", "date\tstart\tcode\tnote\n"},
           Case{"\"\"\tdate\tstart\n", "\"\"\tdate\tstart\tcode\tnote\n"},
           // A header with a line break inside a quoted name.
           Case{"\"da\nte\"\tdate\tstart\n", "\"da\nte\"\tdate\tstart\tcode\tnote\n"},
           // Problems.
           Case{"", "no header line"}, Case{"date\tbegin\n", "the header lacks the column start"},
           Case{"dates\tstart\n", "the header lacks the column date"},
           Case{"date\tstart\tDATE\n", "more than one column of the header stands for date"},
           Case{"date\tstart\ttime\n", "more than one column of the header stands for start"},
           Case{"date\t\"start\n", "the input ends inside the quotes of a cell"},
           Case{"\xFF\xFE"
                "d",
                "the table is UTF-16 text: save it as UTF-8 (CSV UTF-8, or Text with UTF-8)"},
           Case{"\xFE\xFF",
                "the table is UTF-16 text: save it as UTF-8 (CSV UTF-8, or Text with UTF-8)"},
           Case{std::string_view("\xFF\xFE\0\0d\0\0\0", 8),
                "the table is UTF-32 text: save it as UTF-8 (CSV UTF-8, or Text with UTF-8)"},
           Case{std::string_view("\0\0\xFE\xFF\0\0\0d", 8),
                "the table is UTF-32 text: save it as UTF-8 (CSV UTF-8, or Text with UTF-8)"},
           // A workbook, as Excel and LibreOffice save .xlsx and .ods: a zip archive.
           Case{"PK\x03\x04\x14\x00\x06\x00\x08\x00",
                "the table is a workbook (.xlsx or .ods), not text: save it as CSV, or as Text "
                "(tab delimited)"},
           Case{"PK\tdate\tstart\n", "PK\tdate\tstart\tcode\tnote\n"}, // a column named PK
       })
    EXPECT_EQ(copiedRows(c.table, '\t'), c.copied) << c.table;
  const std::string longHeader = "date\tstart\t" + std::string(70000, 'x') + "\n";
  EXPECT_EQ(copiedRows(longHeader, '\t'), "header line longer than 65536 characters");
}

TEST(TableHeader, ColumnsNamedOutright) {
  const std::vector<std::string> chosen = {"Day", "Begins"};
  LineSource source = memorySource("begins\tdate\t DAY\n1\t2\t3\n", "in", false);
  EXPECT_EQ(copiedRows(source, '\t', chosen), "begins\tdate\t DAY\tcode\tnote\n1\t2\t3|3/3/1\n");
  LineSource lacking = memorySource("date\tstart\n", "in", false);
  EXPECT_EQ(copiedRows(lacking, '\t', chosen), "the header lacks the column Day");
  EXPECT_EQ(splitColumnNames(" a , b ", 2), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(splitColumnNames("a,b", 3), std::nullopt);
  EXPECT_EQ(splitColumnNames("a,,b", 3), std::nullopt);
}

} // namespace
} // namespace quorvex
