// quorvex-decode as a user runs it: operands and standard input, both output forms, the channel
// map choices, every kind of failure with its message and exit status, and a round trip over
// every recording of a few dates.
#include "quorvex/pluscode.h"
#include "run_quorvex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace quorvex::e2e {
namespace {

struct DecodeCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string input;
  std::optional<std::string> map; // CHANNEL.MAP in the working folder
  std::string out, err;
  int status = 0;
};

void PrintTo(const DecodeCase &c, std::ostream *os) { *os << c.name; }

RunResult runDecode(const std::vector<std::string> &arguments, const std::string &input,
                    const std::optional<std::string> &map = std::nullopt,
                    std::optional<std::string> outputPath = std::nullopt) {
  TemporaryFolder folder;
  if (map)
    writeFile(folder.path() + "/CHANNEL.MAP", *map);
  RunOptions options;
  options.program = QUORVEX_DECODE_BINARY;
  options.arguments = arguments;
  options.workDir = folder.path();
  options.standardInput = input;
  options.outputPath = outputPath;
  return runQuorvex(options);
}

class DecodeTranscript : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTranscript, Matches) {
  const DecodeCase &c = GetParam();
  const RunResult run = runDecode(c.arguments, c.input, c.map);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.standardOutput, c.out) << visible(run.standardOutput);
  EXPECT_EQ(run.standardError, c.err) << visible(run.standardError);
  EXPECT_EQ(run.exitStatus, c.status);
}

const std::string kUsage =
    "Usage: quorvex-decode [OPTION]... DATE CODE...\n"
    "  or:  quorvex-decode [OPTION]...   (lines of DATE CODE... on standard input)\n"
    "Try 'quorvex-decode --help'.\n";
const std::string kHeader = "date\tcode\tstart\tminutes\tchannels\n";
const std::string kChristmas = "12/25/93    2019   8:00 p.m.   60 min  channel 4 or 68\n";

INSTANTIATE_TEST_SUITE_P(
    Decode, DecodeTranscript,
    testing::Values(
        DecodeCase{"ReadmeExample", {"12/25/93", "2019"}, "", {}, kChristmas, "", 0},
        DecodeCase{"WorkedExamplesAsTsv",
                   {"--tsv", "7/4/1996", "946075"},
                   "",
                   {},
                   kHeader + "07/04/96\t946075\t21:30\t180\t7,71\n",
                   "",
                   0},
        DecodeCase{"StandardInputLines",
                   {"--tsv"},
                   "# a listing\n\n12/25/93 2019\n1988-01-01,18642\t,\n6/15/94 17912 2019\n"
                   "1/2/89 692531",
                   {},
                   kHeader +
                       "12/25/93\t2019\t20:00\t60\t4,68\n01/01/88\t18642\t00:30\t30\t21,85\n"
                       "06/15/94\t17912\t20:00\t60\t7,71\n01/02/89\t692531\t05:30\t30\t25,89\n",
                   "quorvex-decode: line 5: no recording on that date has this code: '2019'\n",
                   1},
        DecodeCase{"EveryKindOfFailure",
                   {},
                   "13/01/93 1\n4/31/93 1\n2/29/93 1\n12-25-93 1\n12/25/93\n12/25/93 0123 x "
                   "1000000 5 2019\n",
                   {},
                   kChristmas,
                   "quorvex-decode: line 1: month invalid: '13/01/93'\n"
                   "quorvex-decode: line 2: day invalid: '4/31/93'\n"
                   "quorvex-decode: line 3: no February 29th in that year: '2/29/93'\n"
                   "quorvex-decode: line 4: not a date (mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd): "
                   "'12-25-93'\n"
                   "quorvex-decode: line 5: no code after the date: '12/25/93'\n"
                   "quorvex-decode: line 6: not a PlusCode (1 to 6 digits): '0123'\n"
                   "quorvex-decode: line 6: not a PlusCode (1 to 6 digits): 'x'\n"
                   "quorvex-decode: line 6: not a PlusCode (1 to 6 digits): '1000000'\n"
                   "quorvex-decode: line 6: no recording on that date has this code: '5'\n",
                   1},
        DecodeCase{"DaysThatNeverWere",
                   {"--tsv"},
                   "1900-02-29 900\n02/29/2100 900\n2000-02-29 900\n2/29/00 900\n",
                   {},
                   kHeader + "02/29/00\t900\t15:30\t30\t4,68\n02/29/00\t900\t15:30\t30\t4,68\n",
                   "quorvex-decode: line 1: no February 29th in that year: '1900-02-29'\n"
                   "quorvex-decode: line 2: no February 29th in that year: '02/29/2100'\n",
                   1},
        DecodeCase{"BadDateOperandFailsItsCodes",
                   {"2/30/92", "2019", "17912"},
                   "",
                   {},
                   "",
                   "quorvex-decode: day invalid: '2/30/92'\n",
                   1},
        DecodeCase{
            "OperandsLeaveStandardInputUnread", {"12/25/93", "2019"}, "x\n", {}, kChristmas, "", 0},
        DecodeCase{"MapWithZeroAndNegativeValues",
                   {"--tsv", "12/25/93", "2019"},
                   "",
                   "4 12\n68 0\n30 -60\n",
                   kHeader + "12/25/93\t2019\t20:00\t60\t30\n",
                   "",
                   0},
        DecodeCase{"NoMapIgnoresTheFolderMap",
                   {"--tsv", "--no-map", "12/25/93", "2019"},
                   "",
                   "4 12\n68 0\n30 -60\n",
                   kHeader + "12/25/93\t2019\t20:00\t60\t4,68\n",
                   "",
                   0},
        DecodeCase{"MapLeavingNoAnswer",
                   {"12/25/93", "2019"},
                   "",
                   "4 5\n68 5\n",
                   "12/25/93    2019   8:00 p.m.   60 min  no channel answer gives it\n",
                   "",
                   0},
        DecodeCase{"MalformedMapStopsBeforeDecoding",
                   {"12/25/93", "2019"},
                   "",
                   "4 12\n7 x\n",
                   "",
                   "quorvex-decode: 'CHANNEL.MAP': malformed number\n",
                   1},
        DecodeCase{"MissingMapFile",
                   {"--map", "nowhere.map", "12/25/93", "2019"},
                   "",
                   {},
                   "",
                   "quorvex-decode: 'nowhere.map': no such file\n",
                   1},
        DecodeCase{"MapFileThatIsAFolder",
                   {"--map=.", "12/25/93", "2019"},
                   "",
                   {},
                   "",
                   "quorvex-decode: '.': cannot be opened as a regular file\n",
                   1},
        DecodeCase{"LongFieldsAndBinaryBytesAreQuotedShort",
                   {},
                   "12/25/93 " + std::string(100'000, '7') + "\n\x1b[2J\xff 1\n",
                   {},
                   "",
                   "quorvex-decode: line 1: not a PlusCode (1 to 6 digits): '" +
                       std::string(40, '7') +
                       "'...\nquorvex-decode: line 2: not a date (mm/dd/yy, mm/dd/yyyy or "
                       "yyyy-mm-dd): '\\x1b[2J\\xff'\n",
                   1},
        DecodeCase{"CarriageReturnLineEnds",
                   {"--tsv"},
                   "12/25/93 2019\r\n",
                   {},
                   kHeader + "12/25/93\t2019\t20:00\t60\t4,68\n",
                   "",
                   0},
        DecodeCase{"EmptyInput", {"--tsv"}, "", {}, kHeader, "", 0},
        DecodeCase{"UnknownOption",
                   {"--csv", "12/25/93", "2019"},
                   "",
                   {},
                   "",
                   "quorvex-decode: unknown option '--csv'\n" + kUsage,
                   2},
        DecodeCase{"DateWithoutCode",
                   {"12/25/93"},
                   "",
                   {},
                   "",
                   "quorvex-decode: a DATE needs at least one CODE\n" + kUsage,
                   2},
        DecodeCase{
            "Version", {"--version"}, "", {}, "quorvex-decode " QUORVEX_VERSION "\n", "", 0}),
    [](const testing::TestParamInfo<DecodeCase> &test) { return test.param.name; });

TEST(Decode, HelpGoesToStandardOutput) {
  const RunResult run = runDecode({"--help"}, "");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(run.standardOutput.rfind("Usage: quorvex-decode [OPTION]... DATE CODE...\n", 0), 0U);
  EXPECT_NE(run.standardOutput.find("--no-map"), std::string::npos);
}

TEST(Decode, FullOutputDeviceIsAWriteError) {
  for (const std::vector<std::string> &arguments :
       {std::vector<std::string>{"12/25/93", "2019"}, {"--help"}, {"--version"}}) {
    const RunResult run = runDecode(arguments, "", std::nullopt, "/dev/full");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 1) << arguments.front();
    EXPECT_EQ(run.standardError, "quorvex-decode: write error: No space left on device\n")
        << arguments.front();
  }
}

TEST(Decode, MegabyteLinesInBoundedMemory) {
  std::string input;
  // 40 MB of input in five lines, against a bound that a sanitizer build also keeps.
  for (int i = 0; i < 4; ++i)
    input += "12/25/93" + std::string(1 << 22, ' ') + "2019" + std::string(1 << 22, ',') + "\n";
  input += std::string(1 << 23, '#');
  const RunResult run = runDecode({"--tsv"}, input);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.standardOutput, kHeader + "12/25/93\t2019\t20:00\t60\t4,68\n"
                                          "12/25/93\t2019\t20:00\t60\t4,68\n"
                                          "12/25/93\t2019\t20:00\t60\t4,68\n"
                                          "12/25/93\t2019\t20:00\t60\t4,68\n");
  EXPECT_LT(run.peakMemoryKiB, 8 * 1024);
}

// Every recording of a few dates, encoded here and decoded by the program, comes back whole.
TEST(Decode, RoundTripOfEveryRecordingOfADate) {
  std::string input;
  std::vector<std::string> expected;
  for (const Date d : {Date{1993, 12, 25}, Date{2000, 2, 29}, Date{2015, 7, 31}}) {
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", d.month, d.day, d.year % 100);
    for (std::int32_t start = 0; start < 24 * 60; start += 30)
      for (std::int32_t length = 30; length <= 300; length += 30)
        for (std::int32_t channel = 1; channel <= 64; ++channel) {
          const EncodeResult encoded = encode({d, start, length, channel});
          if (!encoded.ok())
            continue;
          input += std::string(date) + " " + std::to_string(encoded.code) + "\n";
          char row[64];
          std::snprintf(row, sizeof row, "%s\t%d\t%02d:%02d\t%d\t%d", date, encoded.code,
                        start / 60, start % 60, length, channel);
          expected.push_back(row + (channel <= 36 ? "," + std::to_string(channel + 64) : ""));
        }
  }
  const RunResult run = runDecode({"--tsv", "--no-map"}, input);
  ASSERT_EQ(run.exitStatus, 0) << run.standardError.substr(0, 400);
  std::istringstream rows(run.standardOutput);
  std::string row;
  std::getline(rows, row);
  for (const std::string &want : expected) {
    ASSERT_TRUE(std::getline(rows, row));
    ASSERT_EQ(row, want);
  }
  EXPECT_FALSE(std::getline(rows, row));
}

} // namespace
} // namespace quorvex::e2e
