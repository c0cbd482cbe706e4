// Tables as spreadsheets write them, through both tools, read back with Python's csv module.
#include "run_quorvex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace quorvex::e2e {
namespace {

const std::string kFixtures = QUORVEX_TABLE_FIXTURES;

// What the read-back script prints for the rows of output, a table that the tool wrote from
// input: the added cells of each row, once it has found every other cell unchanged.
std::string readBack(const std::string &input, const std::string &output, char delimiter,
                     const std::vector<std::string> &added) {
  std::string command = "python3 " QUORVEX_TABLE_READ_BACK " '" + input + "' '" + output + "' '" +
                        std::string(1, delimiter) + "'";
  for (const std::string &name : added)
    command += " " + name;
  command += " 2>&1";
  std::FILE *pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr)
    return "popen failed";
  std::string printed;
  for (int c; (c = std::fgetc(pipe)) != EOF;)
    printed += static_cast<char>(c);
  return ::pclose(pipe) == 0 ? printed : "read-back failed:\n" + printed;
}

struct Export {
  std::string file;
  std::vector<std::string> options; // of quorvex-encode
  std::vector<std::string> decodeOptions;
  char delimiter;
  int status;          // of quorvex-encode
  std::string encoded; // code and note of each row, as the read-back prints them
  std::string decoded; // start, minutes, channels and note
};

TEST(Tables, SpreadsheetExportsBothWaysThroughBothTools) {
  const std::string kCarol = "20:00\t60\t4,68\t\n";
  for (const Export &e : {
           Export{"libreoffice.csv",
                  {"--csv"},
                  {"--csv"},
                  ',',
                  1,
                  "code\tnote\n2019\t\n122583\t\n55423\t\n\tstart not on the half hour (--round "
                  "records it whole): '08:10:00 PM'\n",
                  "start\tminutes\tchannels\tnote\n" + kCarol +
                      "21:00\t90\t37\t\n20:00\t90\t7,71\t\n\t\t\tno code to decode\n"},
           Export{"libreoffice-quote-all.csv",
                  {"--csv"},
                  {"--csv"},
                  ',',
                  0,
                  "code\tnote\n2019\t\n2019\t\n",
                  "start\tminutes\tchannels\tnote\n" + kCarol + kCarol},
           Export{"libreoffice.tsv",
                  {"--table"},
                  {"--table"},
                  '\t',
                  0,
                  "code\tnote\n2019\t\n2019\t\n",
                  "start\tminutes\tchannels\tnote\n" + kCarol + kCarol},
           Export{"libreoffice-de.csv",
                  {"--delimiter=;", "--columns=Datum,Beginn,Kanal,Dauer"},
                  {"--delimiter=;", "--columns=Datum,code"},
                  ';',
                  0,
                  "code\tnote\n2019\t\n5090\t\n",
                  "start\tminutes\tchannels\tnote\n" + kCarol + "21:00\t90\t4,68\t\n"},
           Export{"excel-utf8.csv",
                  {"--csv"},
                  {"--csv"},
                  ',',
                  0,
                  "code\tnote\n2019\t\n75187\t\n2019\t\n-\n-\n",
                  "start\tminutes\tchannels\tnote\n" + kCarol + "20:00\t90\t4,68\t\n" + kCarol +
                      "-\n-\n"},
           Export{"excel-text.txt",
                  {"--tsv"},
                  {"--table"},
                  '\t',
                  0,
                  "code\tnote\n2019\t\n836274\t\n-\n",
                  "start\tminutes\tchannels\tnote\n" + kCarol + "20:00\t60\t37\t\n-\n"},
           Export{"hand-edited.csv",
                  {"--csv"},
                  {"--csv"},
                  ',',
                  1,
                  "code\tnote\n2019\t\n\t3 cells where the header has 6: '12/25/93'\n"
                  "\t7 cells where the header has 6, so the added cells follow the row's last: "
                  "'12/25/93'\n-\n-\n122583\t\n",
                  "start\tminutes\tchannels\tnote\n20:00\t60\t4,68\t\n\t\t\tno code to decode\n"
                  "\t\t\t7 cells where the header has 6, so the added cells follow the row's "
                  "last: '12/25/93'\n-\n-\n21:00\t90\t37\t\n"},
       }) {
    TemporaryFolder folder;
    const std::string input = kFixtures + "/" + e.file;
    const std::string encodedPath = folder.path() + "/encoded";
    std::vector<std::string> arguments = e.options;
    arguments.insert(arguments.begin(), "--no-map");
    arguments.push_back(input);
    const RunResult encoded = runProgram(QUORVEX_ENCODE_BINARY, arguments, "", {}, encodedPath);
    EXPECT_EQ(encoded.exitStatus, e.status) << e.file << ": " << encoded.standardError;
    EXPECT_EQ(readBack(input, encodedPath, e.delimiter, {"code", "note"}), e.encoded) << e.file;
    // The rows end as the input's do: CR LF from Excel, LF from the others.
    const auto crLfs = [](const std::string &text) {
      std::size_t count = 0;
      for (std::size_t at = text.find("\r\n"); at != std::string::npos;
           at = text.find("\r\n", at + 2))
        ++count;
      return count;
    };
    EXPECT_EQ(crLfs(readFile(encodedPath)), crLfs(readFile(input))) << e.file;

    // The codes decoded from the table that was written: the recordings they came from.
    const std::string decodedPath = folder.path() + "/decoded";
    arguments = e.decodeOptions;
    arguments.insert(arguments.begin(), "--no-map");
    arguments.push_back(encodedPath);
    runProgram(QUORVEX_DECODE_BINARY, arguments, "", {}, decodedPath);
    EXPECT_EQ(
        readBack(encodedPath, decodedPath, e.delimiter, {"start", "minutes", "channels", "note"}),
        e.decoded)
        << e.file;
  }
}

// A row that ends inside its quotes takes the rest of the input into its cell: one failed row,
// with its line, whose cell is closed, so that nothing after it is lost or split.
TEST(Tables, RowEndingInsideItsQuotes) {
  const std::string table = "date,start,channel,minutes,title\n"
                            "12/25/93,8pm,4,60,Carol\n"
                            "12/25/93,8pm,4,60,\"Open\n"
                            "12/25/93,8pm,4,60,After\n";
  const RunResult run = runProgram(QUORVEX_ENCODE_BINARY, {"--no-map", "--csv"}, table);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardOutput, "date,start,channel,minutes,title,code,note\n"
                                "12/25/93,8pm,4,60,Carol,2019,\n"
                                "12/25/93,8pm,4,60,\"Open\n12/25/93,8pm,4,60,After\n\",,"
                                "the input ends inside the quotes of a cell: '12/25/93'\n");
  EXPECT_EQ(run.standardError,
            "quorvex-encode: line 3: the input ends inside the quotes of a cell: '12/25/93'\n");
}

// FILE operands and "-" in every mode that reads records, each file a table of its own; a file
// that cannot be read is reported, and the others are still read.
TEST(Tables, FileOperandsAndStandardInput) {
  TemporaryFolder folder;
  const std::string week = folder.path() + "/week.tsv";
  writeFile(week, "date\tstart\tchannel\tminutes\n12/25/93\t8pm\t4\t60\n");
  const std::string lines = folder.path() + "/week.txt";
  writeFile(lines, "12/25/93 8pm 4 60\n");
  const RunResult tables =
      runProgram(QUORVEX_ENCODE_BINARY, {"--no-map", "--tsv", week, "-", folder.path() + "/none"},
                 "date\tstart\tchannel\tminutes\n12/25/93\t8pm\t5\t60\n");
  EXPECT_EQ(tables.exitStatus, 1);
  EXPECT_EQ(tables.standardOutput, "date\tstart\tchannel\tminutes\tcode\tnote\n"
                                   "12/25/93\t8pm\t4\t60\t2019\t\n"
                                   "date\tstart\tchannel\tminutes\tcode\tnote\n"
                                   "12/25/93\t8pm\t5\t60\t54813\t\n");
  EXPECT_EQ(tables.standardError,
            "quorvex-encode: '" + folder.path() + "/none': No such file or directory\n");

  const RunResult listing =
      runProgram(QUORVEX_ENCODE_BINARY, {"--no-map", "--lines", "-", lines}, "12/25/93 8pm 0 60\n");
  EXPECT_EQ(listing.exitStatus, 1);
  EXPECT_EQ(listing.standardOutput, "12/25/93   8:00 p.m.   60 min  channel   4    2019\n");
  EXPECT_EQ(listing.standardError, "quorvex-encode: standard input: line 1: not a channel (a "
                                   "whole number of 1 or more): '0'\n");

  const std::string codes = folder.path() + "/codes.txt";
  writeFile(codes, "12/25/93 2019\n");
  const RunResult decoded = runProgram(QUORVEX_DECODE_BINARY, {"--no-map", "--lines", codes}, "");
  EXPECT_EQ(decoded.exitStatus, 0) << decoded.standardError;
  EXPECT_EQ(decoded.standardOutput, "12/25/93    2019   8:00 p.m.   60 min  channel 4 or 68\n");

  const RunResult guide =
      runProgram(QUORVEX_ENCODE_BINARY, {"--no-map", "--xmltv", "--quiet", "-"}, "<tv/>");
  EXPECT_EQ(guide.exitStatus, 0) << guide.standardError;
  EXPECT_EQ(guide.standardOutput, "<tv/>");
}

// A workbook given as a table is named for what it is, with what to do, by both tools; the
// rest of the operands are read on.
TEST(Tables, WorkbooksAreNamedForWhatTheyAre) {
  TemporaryFolder folder;
  const std::string book = folder.path() + "/week.xlsx";
  const std::string week = folder.path() + "/week.csv";
  // The head of every zip archive, as Excel's .xlsx and LibreOffice's .ods are.
  writeFile(book, std::string("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 14));
  writeFile(week, "date,code\n12/25/93,2019\n");
  const RunResult run = runProgram(QUORVEX_DECODE_BINARY, {"--no-map", "--csv", book, week}, "");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, "quorvex-decode: " + book +
                                   ": line 1: the table is a workbook (.xlsx or .ods), not text: "
                                   "save it as CSV, or as Text (tab delimited)\n");
  EXPECT_EQ(run.standardOutput,
            "date,code,start,minutes,channels,note\n12/25/93,2019,20:00,60,\"4,68\",\n");
}

// The input-is-output guard holds for each file, not only for the standard input.
TEST(Tables, EachFileIsGuardedAgainstBeingTheOutput) {
  TemporaryFolder folder;
  const std::string week = folder.path() + "/week.tsv";
  writeFile(week, "date\tstart\tchannel\tminutes\n12/25/93\t8pm\t4\t60\n");
  const RunResult run =
      runProgram(QUORVEX_ENCODE_BINARY, {"--no-map", "--tsv", week}, "", {}, week);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, "quorvex-encode: '" + week + "': input file is output file\n");
}

// A cell of 100 MB in quotes, holding every kind of separator, streams in bounded memory.
TEST(Tables, HundredMegabyteQuotedCellInBoundedMemory) {
  std::string cell(100 << 20, 'x');
  for (std::size_t i = 0; i < cell.size(); i += 4096)
    cell.replace(i, 4, "\t,\n\"");
  std::string escaped;
  escaped.reserve(cell.size() + cell.size() / 1000);
  for (const char c : cell) {
    escaped += c;
    if (c == '"')
      escaped += '"';
  }
  const std::string table =
      "date\tstart\tchannel\tminutes\ttitle\n12/25/93\t8pm\t4\t60\t\"" + escaped + "\"\n";
  TemporaryFolder folder;
  const std::string output = folder.path() + "/out";
  const RunResult run =
      runProgram(QUORVEX_ENCODE_BINARY, {"--no-map", "--tsv"}, table, {}, output, 128 << 20);
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  const std::string written = readFile(output);
  EXPECT_EQ(written.size(), table.size() + 10 + 6) << "\\tcode\\tnote, \\t2019\\t";
  EXPECT_EQ(written.substr(written.size() - 7), "\t2019\t\n");
  EXPECT_TRUE(withinStreamingMemory(run.peakMemoryKiB)) << run.peakMemoryKiB;
}

} // namespace
} // namespace quorvex::e2e
