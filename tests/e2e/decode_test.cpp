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

// Runs quorvex-decode on prepared operands, input and maps, and compares its exit status and what
// it writes, whole or in part, with what is expected. Fixed transcripts are rows of DecodeCase,
// which the one parameterized test takes in turn; the other tests stand alone. The round trip
// takes its codes from encode, called in the test itself, so the library and the program check
// each other. The tests share nothing but the constant kHeader.
struct DecodeCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string input;
  std::optional<std::string> map; // CHANNEL.MAP in the working folder
  std::string out, err;
  int status = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name, not by
// the bytes of the struct.
void PrintTo(const DecodeCase &c, std::ostream *os) { *os << c.name; }

class DecodeTranscript : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTranscript, Matches) {
  const DecodeCase &c = GetParam();
  const RunResult run = runProgram(QUORVEX_DECODE_BINARY, c.arguments, c.input, c.map);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.standardOutput, c.out) << visible(run.standardOutput);
  EXPECT_EQ(run.standardError, c.err) << visible(run.standardError);
  EXPECT_EQ(run.exitStatus, c.status);
}

const std::string kHeader = "date\tcode\tstart\tminutes\tchannels\n";

// In the first case the second faulty line is still reported after the first. Of 100,000 sevens
// the message quotes 40, which is kQuotedLength, with the dots after the closing quote; in the
// second field only the bytes 1b and ff are escaped. The names become parts of test names, so they
// must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Decode, DecodeTranscript,
    testing::Values(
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
        DecodeCase{
            "Version", {"--version"}, "", {}, "quorvex-decode " QUORVEX_VERSION "\n", "", 0}),
    [](const testing::TestParamInfo<DecodeCase> &test) { return test.param.name; });

TEST(Decode, HelpGoesToStandardOutput) {
  const RunResult run = runProgram(QUORVEX_DECODE_BINARY, {"--help"}, "");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(run.standardOutput.rfind("Usage: quorvex-decode [OPTION]... DATE CODE...\n", 0), 0U);
  EXPECT_NE(run.standardOutput.find("--no-map"), std::string::npos);
}

// Writing to /dev/full fails with ENOSPC, so even the short outputs have to notice a failed write
// and end with status 1.
TEST(Decode, FullOutputDeviceIsAWriteError) {
  for (const std::vector<std::string> &arguments :
       {std::vector<std::string>{"12/25/93", "2019"}, {"--help"}, {"--version"}}) {
    const RunResult run =
        runProgram(QUORVEX_DECODE_BINARY, arguments, "", std::nullopt, "/dev/full");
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
  const RunResult run = runProgram(QUORVEX_DECODE_BINARY, {"--tsv"}, input);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.standardOutput, kHeader + "12/25/93\t2019\t20:00\t60\t4,68\n"
                                          "12/25/93\t2019\t20:00\t60\t4,68\n"
                                          "12/25/93\t2019\t20:00\t60\t4,68\n"
                                          "12/25/93\t2019\t20:00\t60\t4,68\n");
  // The rows would also be right from a program that first read all its input; the peak of memory
  // tells the two apart.
  EXPECT_TRUE(withinStreamingMemory(run.peakMemoryKiB)) << run.peakMemoryKiB;
}

// Every recording of a few dates, encoded here and decoded by the program, comes back whole.
TEST(Decode, RoundTripOfEveryRecordingOfADate) {
  std::string input;
  std::vector<std::string> expected;
  for (const Date d : {Date{1993, 12, 25}, Date{2000, 2, 29}, Date{2015, 7, 31}}) {
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", d.month, d.day, d.year % 100);
    // 48 starts, 10 lengths and 64 channels make 30,720 recordings a date. Channels stop at 64
    // because 65 to 100 share the codes of 1 to 36.
    for (std::int32_t start = 0; start < 24 * 60; start += 30)
      for (std::int32_t length = 30; length <= 300; length += 30)
        for (std::int32_t channel = 1; channel <= 64; ++channel) {
          const EncodeResult encoded = encode({d, start, length, channel});
          // A recording without a code adds neither input nor an expected row, so the two stay in
          // step.
          if (!encoded.ok())
            continue;
          input += std::string(date) + " " + std::to_string(encoded.code) + "\n";
          char row[64];
          std::snprintf(row, sizeof row, "%s\t%d\t%02d:%02d\t%d\t%d", date, encoded.code,
                        start / 60, start % 60, length, channel);
          // A channel and the one 64 above it share a code, and answers are listed up to 100: 36
          // gives "36,100", while 37 stands alone, since 101 is past the limit.
          expected.push_back(row + (channel <= 36 ? "," + std::to_string(channel + 64) : ""));
        }
  }
  const RunResult run = runProgram(QUORVEX_DECODE_BINARY, {"--tsv", "--no-map"}, input);
  ASSERT_EQ(run.exitStatus, 0) << run.standardError.substr(0, 400);
  std::istringstream rows(run.standardOutput);
  std::string row;
  std::getline(rows, row);
  for (const std::string &want : expected) {
    // Asserted, not expected: after one missing row, thousands more would fail for the same cause.
    ASSERT_TRUE(std::getline(rows, row));
    ASSERT_EQ(row, want);
  }
  EXPECT_FALSE(std::getline(rows, row));
}

// A malformed map names the line that holds the fault, wherever the reads of the file fall.
// A code's channels above 100, which enter it as themselves, are listed up to the channel that
// --up-to names (100 unless raised, at most 10000); a map turns only 1 to 100.
TEST(Decode, ChannelsAbove100UpToTheChannelAskedFor) {
  // Without --up-to the list stops at 100: 4 and 4 + 64 = 68, but not 132.
  const RunResult plain = runProgram(QUORVEX_DECODE_BINARY, {"--no-map", "12/25/93", "2019"}, "");
  EXPECT_EQ(plain.standardOutput, "12/25/93    2019   8:00 p.m.   60 min  channel 4 or 68\n");
  // The map turns 68 to 5, so 68 no longer gives this code; 132 and 196 (4 + 2 * 64 and 4 + 3 *
  // 64) are not turned.
  const RunResult raised =
      runProgram(QUORVEX_DECODE_BINARY, {"--up-to=200", "12/25/93", "2019"}, "", "68 5\n");
  EXPECT_EQ(raised.exitStatus, 0) << raised.standardError;
  EXPECT_EQ(raised.standardOutput,
            "12/25/93    2019   8:00 p.m.   60 min  channel 4, 132 or 196\n");
  // The limit itself is listed, 132 here, and the option's value may be an argument of its own.
  // The list holds commas, so its CSV cell is quoted.
  const RunResult table = runProgram(QUORVEX_DECODE_BINARY, {"--no-map", "--csv", "--up-to", "132"},
                                     "date,code\n12/25/93,2019\n");
  EXPECT_EQ(table.standardOutput,
            "date,code,start,minutes,channels,note\n12/25/93,2019,20:00,60,\"4,68,132\",\n");
  const RunResult most = runProgram(QUORVEX_DECODE_BINARY,
                                    {"--no-map", "--tsv", "--up-to=10000", "12/25/93", "2019"}, "");
  // 4 + 156 * 64 = 9988 ends the list, as the next channel, 10052, is past 10000.
  EXPECT_TRUE(most.standardOutput.ends_with(",9924,9988\n")) << most.standardOutput;
  // The longest list: a map that makes every channel 1 to 100 enter as 1, and the highest
  // channel asked for.
  std::string everyOne;
  for (int channel = 1; channel <= 100; ++channel)
    everyOne += std::to_string(channel) + " 1\n";
  const std::string code = std::to_string(encode({{1993, 12, 25}, 20 * 60, 60, 1}).code);
  // The second form only repeats the option, so that run writes plain lines instead of a table.
  for (const char *form : {"--tsv", "--up-to=10000"}) {
    const RunResult longest = runProgram(QUORVEX_DECODE_BINARY, {form, "--up-to=10000"},
                                         "12/25/93 " + code + "\n", everyOne);
    EXPECT_EQ(longest.exitStatus, 0) << longest.standardError;
    const bool tsv = std::string_view(form) == "--tsv";
    EXPECT_NE(longest.standardOutput.find(tsv ? "\t1,2,3," : "channel 1, 2, 3,"), std::string::npos)
        << longest.standardOutput;
    // 1 + 155 * 64 = 9921 is the last but one of the channels, so a list cut short early would
    // lack it.
    EXPECT_NE(longest.standardOutput.find("9921"), std::string::npos) << form;
  }
  // One below the range, one above it, no number, and no value at all. These end with status 2,
  // where faulty data ends with 1.
  for (const char *refused : {"--up-to=99", "--up-to=10001", "--up-to=x", "--up-to="}) {
    const RunResult run = runProgram(QUORVEX_DECODE_BINARY, {refused, "12/25/93", "2019"}, "");
    EXPECT_EQ(run.exitStatus, 2) << refused;
    EXPECT_TRUE(run.standardError.starts_with(
        "quorvex-decode: --up-to takes a channel from 100 to 10000\n"))
        << run.standardError;
  }
}

TEST(Decode, MalformedMapNamesItsLine) {
  std::string longMap;
  // 100,000 bytes of good lines before the fault, so the count of lines has to hold over a long
  // file. Giving channel 5 again and again is no fault.
  for (int i = 0; i < 20'000; ++i)
    longMap += "5 12\n";
  for (const auto &[map, line] : {std::pair<std::string, std::string>{"x 4\n", "1"},
                                  {"4 12\n\n7 x\n", "3"},
                                  {longMap + "7 4.5\n", "20001"}}) {
    const RunResult run = runProgram(QUORVEX_DECODE_BINARY, {"12/25/93", "2019"}, "", map);
    EXPECT_EQ(run.exitStatus, 1);
    // Nothing is written, though date and code are good: a faulty map stops the run before its
    // first answer.
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.standardError,
              "quorvex-decode: 'CHANNEL.MAP': line " + line + ": malformed number\n");
  }
}

} // namespace
} // namespace quorvex::e2e
