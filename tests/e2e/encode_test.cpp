// quorvex-encode as a user runs it, beside the other two programs: the codes that quorvex
// gives for the same answers, a round trip through quorvex-decode, and a full output device.
#include "run_quorvex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace quorvex::e2e {
namespace {

// Checks quorvex-encode mainly against the other two programs, not against stored codes. samples
// makes random records, quorvexCodes types them into quorvex and picks the codes out of its
// dialogue, and the encoder has to give the same ones; in the round trip quorvex-decode has to
// find each recording again from its code. linesOf cuts an output into lines, and results are
// matched with records by index alone, so those tests assert equal counts before they compare.
std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// One record, as quorvex's answers and as a line of quorvex-encode's listing.
struct Sample {
  // All as typed text. halfHours is quorvex's answer, a count of half hours; a listing wants
  // minutes, so 2 becomes 60.
  std::string date, time, channel, halfHours;
  std::string listingLine() const {
    return date + " " + time + " " + channel + " " + std::to_string(30 * std::stoi(halfHours));
  }
};

std::vector<Sample> samples(int count) {
  // The fixed seed gives the same records on each run with one library. The standard leaves the
  // distribution's algorithm open, so another library may give others, and no test counts on a
  // certain record.
  std::mt19937 random(1993);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::vector<Sample> chosen;
  while (static_cast<int>(chosen.size()) < count) {
    // Days stop at 28, so that the date exists in whatever month and year are picked.
    const int month = pick(1, 12), day = pick(1, 28), year = pick(0, 99);
    if (month == 9 && day == 17 && year == 17)
      continue; // the hidden greeting's date asks one more question
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%d/%d/%02d", month, day, year);
    std::snprintf(time, sizeof time, "%d:%s %c", pick(1, 12), pick(0, 1) == 0 ? "00" : "30",
                  pick(0, 1) == 0 ? 'a' : 'p');
    // Long recordings early in the day on high channels, where no code exists, now and then.
    const int halfHours = pick(0, 9) == 0 ? 10 : pick(1, 10);
    // Channels 1 to 100 are those that a map can turn and that the decoder lists by default.
    chosen.push_back({date, time, std::to_string(pick(1, 100)), std::to_string(halfHours)});
  }
  return chosen;
}

// The codes quorvex prints for the samples, in order; "none" where it says there is none.
std::vector<std::string> quorvexCodes(const std::vector<Sample> &records,
                                      const std::optional<std::string> &map) {
  std::string answers;
  for (const Sample &s : records)
    answers += s.date + "\n" + s.time + "\n" + s.channel + "\n" + s.halfHours + "\n";
  const RunResult run = runProgram(QUORVEX_BINARY, {}, answers + "\n", map);
  // An EXPECT, since a failing ASSERT returns without a value and cannot stand in a function that
  // gives one back.
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  std::vector<std::string> codes;
  const std::string &out = run.standardOutput;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line, '\n');) {
    if (const std::size_t at = line.find("PlusCode is"); at != std::string::npos) {
      // 11 is the length of "PlusCode is"; the stream then skips the blanks and takes one word.
      std::istringstream number(line.substr(at + 11));
      std::string code;
      number >> code;
      codes.push_back(code);
    } else if (line.find("No 1 to 6 digit PlusCode") != std::string::npos) {
      // Keeps the place of a record without a code, so that codes and records still match by
      // index.
      codes.emplace_back("none");
    }
  }
  return codes;
}

TEST(Encode, GivesTheCodesThatQuorvexGives) {
  const std::vector<Sample> records = samples(400);
  std::string listing = "date\tstart\tchannel\tminutes\n";
  for (const Sample &s : records)
    listing += s.date + "\t" + s.time + "\t" + s.channel + "\t" +
               std::to_string(30 * std::stoi(s.halfHours)) + "\n";
  // First no map, then one with values at the edges: negative, zero, above 100 and the largest
  // 32-bit number. The test states no codes for them, only that both programs agree.
  for (const std::optional<std::string> &map :
       {std::optional<std::string>{}, std::optional<std::string>{"4 12\n5 -3\n6 0\n7 200\n"
                                                                 "8 2147483647\n100 1\n"}}) {
    const std::vector<std::string> expected = quorvexCodes(records, map);
    ASSERT_EQ(expected.size(), records.size());
    const RunResult run = runProgram(QUORVEX_ENCODE_BINARY, {"--tsv"}, listing, map);
    const std::vector<std::string> rows = linesOf(run.standardOutput);
    ASSERT_EQ(rows.size(), records.size() + 1) << run.standardError;
    int withoutCode = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
      std::vector<std::string> cells;
      std::istringstream row(rows[i + 1]);
      for (std::string cell; std::getline(row, cell, '\t');)
        cells.push_back(cell);
      // The code is the fifth column, after the four of the input. getline gives no cell for an
      // empty end of a row, so the count is checked before the cell is read.
      const std::string code = cells.size() > 4 && !cells[4].empty() ? cells[4] : "none";
      EXPECT_EQ(code, expected[i]) << records[i].listingLine() << (map ? " with a map" : "");
      withoutCode += code == "none" ? 1 : 0;
    }
    // One record without a code makes the status 1, though the rows of all records are still
    // written.
    EXPECT_EQ(run.exitStatus, withoutCode > 0 ? 1 : 0);
  }
}

// Every whole number up to 2,147,483,647 is a channel, as quorvex takes it, in a listing, a
// table cell and the operands; one more is none.
TEST(Encode, ChannelsOfTenDigitsAsQuorvexTakesThem) {
  const std::vector<Sample> records = {{"12/25/93", "8:00 p", "1000000000", "2"},
                                       {"12/25/93", "8:00 p", "1234567890", "2"},
                                       {"12/25/93", "8:00 p", "2147483647", "2"}};
  const std::vector<std::string> expected = quorvexCodes(records, std::nullopt);
  ASSERT_EQ(expected.size(), records.size());
  std::string listing;
  std::string table = "date,start,channel,minutes\n";
  for (const Sample &s : records) {
    listing += s.listingLine() + "\n";
    table += s.date + "," + s.time + "," + s.channel + ",60\n";
  }
  const RunResult lines = runProgram(QUORVEX_ENCODE_BINARY, {"--no-map"}, listing);
  const RunResult cells = runProgram(QUORVEX_ENCODE_BINARY, {"--no-map", "--csv"}, table);
  EXPECT_EQ(lines.exitStatus, 0) << lines.standardError;
  EXPECT_EQ(cells.exitStatus, 0) << cells.standardError;
  const std::vector<std::string> rows = linesOf(cells.standardOutput);
  ASSERT_EQ(rows.size(), records.size() + 1);
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_NE(expected[i], "none");
    // The two blanks before the code keep it from matching the end of a longer number.
    EXPECT_NE(linesOf(lines.standardOutput).at(i).find("  " + expected[i]), std::string::npos)
        << records[i].channel;
    EXPECT_EQ(rows[i + 1].substr(rows[i + 1].find(",60,") + 4, expected[i].size()), expected[i])
        << records[i].channel;
    const RunResult operands =
        runProgram(QUORVEX_ENCODE_BINARY,
                   {"--no-map", records[i].date, "8:00pm", records[i].channel, "60"}, "");
    EXPECT_EQ(operands.exitStatus, 0) << operands.standardError;
  }
  // 2^31, one past the largest channel, is refused with the catalogue's text for a field that is
  // no channel; an operand's message names no line.
  const RunResult past =
      runProgram(QUORVEX_ENCODE_BINARY, {"--no-map", "12/25/93", "8:00pm", "2147483648", "60"}, "");
  EXPECT_EQ(past.exitStatus, 1);
  EXPECT_EQ(past.standardError,
            "quorvex-encode: not a channel (a whole number of 1 or more): '2147483648'\n");
}

TEST(Encode, RoundTripThroughTheDecoder) {
  std::string listing;
  for (const Sample &s : samples(500))
    listing += s.listingLine() + "\n";
  // The status is not checked here, as samples without a code are expected and make it 1.
  const RunResult encoded = runProgram(QUORVEX_ENCODE_BINARY, {"--no-map", "--round"}, listing);
  std::string pairs;
  std::vector<std::vector<std::string>> rows;
  for (const std::string &line : linesOf(encoded.standardOutput)) {
    // "12/25/93   8:00 p.m.   60 min  channel   4    2019"
    std::istringstream fields(line);
    // Reading splits at blanks, so the time comes in two pieces, joined again below; unit and word
    // only take up "min" and "channel".
    std::string date, clock, meridiem, minutes, unit, word, channel, code;
    fields >> date >> clock >> meridiem >> minutes >> unit >> word >> channel >> code;
    pairs += date + " " + code + "\n";
    rows.push_back({date, clock + " " + meridiem, minutes, channel, code});
  }
  // More than 400 of the 500 samples must have a code, or the comparison below would prove little.
  ASSERT_GT(rows.size(), 400U);
  const RunResult decoded = runProgram(QUORVEX_DECODE_BINARY, {"--no-map"}, pairs);
  EXPECT_EQ(decoded.exitStatus, 0) << decoded.standardError;
  const std::vector<std::string> lines = linesOf(decoded.standardOutput);
  ASSERT_EQ(lines.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // "12/25/93    2019   8:00 p.m.   60 min  channel 4 or 68"
    const std::string &line = lines[i];
    const std::vector<std::string> &row = rows[i];
    EXPECT_NE(line.find(row[1] + "  "), std::string::npos) << line << " for " << row[4];
    EXPECT_NE(line.find(" " + row[2] + " min"), std::string::npos) << line;
    // "channel 4 or 68", "channel 6, 7 or 64"
    std::istringstream answers(line.substr(line.find("channel ") + 8));
    // A code may have several answers, and the sample's channel must be one of them. Each word is
    // cut at its comma, "6," to "6", and "or" is passed over.
    bool among = false;
    for (std::string answer; answers >> answer;)
      among = among || (answer != "or" && answer.substr(0, answer.find(',')) == row[3]);
    EXPECT_TRUE(among) << line << " for channel " << row[3];
  }
}

TEST(Encode, FullOutputDeviceIsAWriteError) {
  for (const std::vector<std::string> &arguments :
       {std::vector<std::string>{"12/25/93", "20:00", "4", "60"}, {"--help"}, {"--version"}}) {
    const RunResult run = runProgram(QUORVEX_ENCODE_BINARY, arguments, "", {}, "/dev/full");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 1) << arguments.front();
    EXPECT_EQ(run.standardError, "quorvex-encode: write error: No space left on device\n")
        << arguments.front();
  }
}

TEST(Encode, HelpAndVersionGoToStandardOutput) {
  const RunResult help = runProgram(QUORVEX_ENCODE_BINARY, {"--help"}, "");
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(
      help.standardOutput.rfind("Usage: quorvex-encode [OPTION]... DATE START CHANNEL LENGTH\n", 0),
      0U);
  EXPECT_NE(help.standardOutput.find("--round"), std::string::npos);
  const RunResult version = runProgram(QUORVEX_ENCODE_BINARY, {"--version"}, "");
  EXPECT_EQ(version.standardOutput, "quorvex-encode " QUORVEX_VERSION "\n");
}

TEST(Encode, MegabyteLinesInBoundedMemory) {
  // The first line ends in a title of 4,194,304 letters and is refused; the second has as many
  // blanks between date and start and is encoded. So one row is written and the status is 1.
  std::string listing = "12/25/93 8:00 pm 4 60 " + std::string(1 << 22, 'T') + "\n" + "12/25/93" +
                        std::string(1 << 22, ' ') + "8:00 pm 4 60\n";
  std::string table = "date\tstart\tchannel\tminutes\ttitle\n12/25/93\t8:00 pm\t4\t60\t" +
                      std::string(1 << 22, 'T') + "\n";
  const RunResult lines = runProgram(QUORVEX_ENCODE_BINARY, {"--no-map"}, listing);
  EXPECT_EQ(lines.exitStatus, 1) << "the long title is refused";
  EXPECT_EQ(lines.standardOutput, "12/25/93   8:00 p.m.   60 min  channel   4    2019\n");
  EXPECT_TRUE(withinStreamingMemory(lines.peakMemoryKiB)) << lines.peakMemoryKiB;
  const RunResult rows = runProgram(QUORVEX_ENCODE_BINARY, {"--no-map", "--tsv"}, table);
  EXPECT_EQ(rows.exitStatus, 0) << rows.standardError;
  // The output is the input with two more columns: 10 characters in the first row and 6 in the
  // second, whose note is empty. Comparing sizes keeps 4 MB of text out of a failure message.
  EXPECT_EQ(rows.standardOutput.size(), table.size() + 10 + 6) << "\\tcode\\tnote, \\t2019\\t";
  EXPECT_TRUE(withinStreamingMemory(rows.peakMemoryKiB)) << rows.peakMemoryKiB;
}

} // namespace
} // namespace quorvex::e2e
