// quorvex-verify on a short range, as make test runs it: one week that holds a February 29,
// with the summary checked line by line; and its usage errors.
#include "run_quorvex.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace quorvex::e2e {
namespace {

RunResult runVerify(const std::vector<std::string> &arguments) {
  TemporaryFolder folder;
  RunOptions options;
  options.program = QUORVEX_VERIFY_BINARY;
  options.arguments = arguments;
  options.workDir = folder.path();
  options.timeLimit = std::chrono::seconds(60);
  return runQuorvex(options);
}

TEST(Verify, AWeekWithAFebruary29) {
  const RunResult run = runVerify({"--from", "02/25/00", "--to", "2000-03-03"});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(run.standardError, "") << "no progress off a terminal";
  std::istringstream lines(run.standardOutput);
  std::vector<std::string> summary;
  for (std::string line; std::getline(lines, line);)
    summary.push_back(line);
  ASSERT_EQ(summary.size(), 8U) << run.standardOutput;
  // 8 days of 30,720 recordings, 256 a day without a code; the 32 recordings of each day
  // whose top value is 0 are those with codes of 1 to 3 digits (9 + 87 + 160 = 256).
  EXPECT_EQ(summary[0], "days             02/25/00 to 03/03/00: 8");
  EXPECT_EQ(summary[1], "recordings       245760");
  EXPECT_EQ(summary[2], "  with a code    243712");
  EXPECT_EQ(summary[3], "  without one    2048");
  EXPECT_EQ(summary[4], "codes by digits  1: 9  2: 87  3: 160  4: 2304  5: 23040  6: 218112");
  EXPECT_EQ(summary[5], "every code       decoded on 8 days: 7999992 codes, 243712 of them decode");
  EXPECT_EQ(summary[6], "failures         0");
  EXPECT_EQ(summary[7].substr(0, 17), "time             ");
}

// A range is taken in calendar order, across the century too; an option without its date is
// reported once.
TEST(Verify, RangesInCalendarOrder) {
  const RunResult run = runVerify({"--from", "1999-12-31", "--to", "01/01/00"});
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.standardOutput.substr(0, run.standardOutput.find('\n')),
            "days             12/31/99 to 01/01/00: 2");
  const RunResult missing = runVerify({"--from"});
  EXPECT_EQ(missing.exitStatus, 2);
  EXPECT_EQ(missing.standardError.find("quorvex-verify:"),
            missing.standardError.rfind("quorvex-verify:"))
      << missing.standardError;
  EXPECT_NE(missing.standardError.find("an option lacks its DATE"), std::string::npos);
}

// The cycle's last day, a range of one day, and every date form of the tools.
TEST(Verify, OneDayRangesToTheCyclesEnd) {
  for (const auto &[from, to, shown] :
       {std::tuple{"12/31/68", "12/31/68", "12/31/68 to 12/31/68: 1"},
        std::tuple{"01/01/93", "01/01/93", "01/01/93 to 01/01/93: 1"},
        std::tuple{"02/29/2000", "2000-02-29", "02/29/00 to 02/29/00: 1"},
        std::tuple{"2068-12-30", "12/31/2068", "12/30/68 to 12/31/68: 2"}}) {
    const RunResult run = runVerify({"--from", from, "--to", to});
    EXPECT_EQ(run.exitStatus, 0) << from << " " << run.standardError;
    EXPECT_EQ(run.standardOutput.substr(0, run.standardOutput.find('\n')),
              std::string("days             ") + shown);
  }
  const RunResult one = runVerify({"--from", "01/01/93", "--to", "01/01/93"});
  EXPECT_NE(one.standardOutput.find("decoded on 1 day:"), std::string::npos) << one.standardOutput;
}

TEST(Verify, UnknownOptionsAreNamed) {
  for (const auto &[given, named] :
       {std::pair{"--bogus", "'--bogus'"}, {"--bogus=1", "'--bogus'"}, {"-x", "'-x'"}}) {
    const RunResult run = runVerify({given});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.standardError.substr(0, run.standardError.find('\n')),
              std::string("quorvex-verify: unknown option ") + named);
  }
}

TEST(Verify, UsageErrors) {
  for (const std::vector<std::string> &arguments : {std::vector<std::string>{"--from", "02/29/01"},
                                                    {"--to", "13/01/00"},
                                                    {"--from", "03/01/00", "--to", "02/28/00"},
                                                    {"--from", "1968-12-31"},
                                                    {"--from", "99999999999/1/1"},
                                                    {"x"},
                                                    {"--bogus"}}) {
    const RunResult run = runVerify(arguments);
    EXPECT_EQ(run.exitStatus, 2) << arguments[0];
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_NE(run.standardError.find("Try 'quorvex-verify --help'."), std::string::npos);
  }
}

} // namespace
} // namespace quorvex::e2e
