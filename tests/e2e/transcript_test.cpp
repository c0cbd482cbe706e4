// Transcripts: each case in the transcripts folder is NAME.in (the standard input), NAME.out
// (the exact standard output), optional NAME.err (the exact error output, else empty),
// NAME.status (the exit status, else 0), NAME.CHANNEL.MAP (a file, or a folder, put beside
// the program as CHANNEL.MAP) and NAME.args (the program's name on the first line, then one
// argument a line; quorvex without arguments when there is none).
#include "run_quorvex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace quorvex::e2e {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> transcriptNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry &entry : fs::directory_iterator(QUORVEX_TRANSCRIPTS))
    if (entry.path().extension() == ".in")
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The program and the arguments of a case.
void readArguments(const fs::path &argsFile, RunOptions &options) {
  if (!fs::exists(argsFile))
    return;
  std::istringstream lines(readFile(argsFile.string()));
  std::string program;
  std::getline(lines, program);
  if (program == "quorvex-decode")
    options.program = QUORVEX_DECODE_BINARY;
  else if (program == "quorvex-encode")
    options.program = QUORVEX_ENCODE_BINARY;
  else
    ASSERT_EQ(program, "quorvex") << argsFile;
  for (std::string argument; std::getline(lines, argument);)
    options.arguments.push_back(argument);
}

class Transcript : public testing::TestWithParam<std::string> {};

TEST_P(Transcript, MatchesByteForByte) {
  const fs::path base = fs::path(QUORVEX_TRANSCRIPTS) / GetParam();
  TemporaryFolder folder;
  const fs::path map = base.string() + ".CHANNEL.MAP";
  if (fs::is_directory(map))
    fs::create_directory(fs::path(folder.path()) / "CHANNEL.MAP");
  else if (fs::exists(map))
    fs::copy_file(map, fs::path(folder.path()) / "CHANNEL.MAP");

  RunOptions options;
  options.workDir = folder.path();
  options.standardInput = readFile(base.string() + ".in");
  readArguments(base.string() + ".args", options);
  const RunResult run = runQuorvex(options);
  ASSERT_FALSE(run.timedOut);
  const fs::path statusFile = base.string() + ".status";
  const int expectedStatus = fs::exists(statusFile) ? std::stoi(readFile(statusFile)) : 0;
  EXPECT_EQ(run.exitStatus, expectedStatus);
  const std::string expectedOut = readFile(base.string() + ".out");
  EXPECT_EQ(run.standardOutput, expectedOut) << "got:\n"
                                             << visible(run.standardOutput) << "\nexpected:\n"
                                             << visible(expectedOut);
  const fs::path errFile = base.string() + ".err";
  const std::string expectedErr = fs::exists(errFile) ? readFile(errFile) : "";
  EXPECT_EQ(run.standardError, expectedErr) << visible(run.standardError);
}

INSTANTIATE_TEST_SUITE_P(Quorvex, Transcript, testing::ValuesIn(transcriptNames()),
                         [](const testing::TestParamInfo<std::string> &test) {
                           return test.param;
                         });

} // namespace
} // namespace quorvex::e2e
