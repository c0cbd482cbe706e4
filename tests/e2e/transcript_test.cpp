// Transcripts: the transcripts folder holds a folder per program, named as the program, and
// each case in one is NAME.in (the standard input), NAME.out (the exact standard output),
// optional NAME.err (the exact error output, else empty), NAME.status (the exit status, else
// 0), NAME.CHANNEL.MAP (a file, or a folder, put beside the program as CHANNEL.MAP) and
// NAME.args (one argument a line, else none).
#include "run_quorvex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace quorvex::e2e {
namespace {

namespace fs = std::filesystem;

// Each program's binary, by the name of its folder.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kPrograms = {{
    {"quorvex", QUORVEX_BINARY},
    {"quorvex-decode", QUORVEX_DECODE_BINARY},
    {"quorvex-encode", QUORVEX_ENCODE_BINARY},
}};

// A case: its program's folder and its name there.
struct Case {
  std::string program;
  std::string name;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.program << '/' << c.name; }

std::vector<Case> transcriptCases() {
  std::vector<Case> cases;
  for (const auto &[program, binary] : kPrograms)
    for (const fs::directory_entry &entry :
         fs::directory_iterator(fs::path(QUORVEX_TRANSCRIPTS) / program))
      if (entry.path().extension() == ".in")
        cases.push_back({std::string(program), entry.path().stem().string()});
  std::sort(cases.begin(), cases.end(), [](const Case &a, const Case &b) {
    return std::tie(a.program, a.name) < std::tie(b.program, b.name);
  });
  return cases;
}

// The binary of a case's program.
std::string binaryOf(std::string_view program) {
  for (const auto &[name, binary] : kPrograms)
    if (name == program)
      return std::string(binary);
  return {};
}

// The arguments of a case, one a line.
void readArguments(const fs::path &argsFile, RunOptions &options) {
  if (!fs::exists(argsFile))
    return;
  std::istringstream lines(readFile(argsFile.string()));
  for (std::string argument; std::getline(lines, argument);)
    options.arguments.push_back(argument);
}

class Transcript : public testing::TestWithParam<Case> {};

TEST_P(Transcript, MatchesByteForByte) {
  const Case &c = GetParam();
  const fs::path base = fs::path(QUORVEX_TRANSCRIPTS) / c.program / c.name;
  TemporaryFolder folder;
  const fs::path map = base.string() + ".CHANNEL.MAP";
  if (fs::is_directory(map))
    fs::create_directory(fs::path(folder.path()) / "CHANNEL.MAP");
  else if (fs::exists(map))
    fs::copy_file(map, fs::path(folder.path()) / "CHANNEL.MAP");

  RunOptions options;
  options.program = binaryOf(c.program);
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

// Named as the program's folder less "quorvex", then the case: decode_readme_example.
INSTANTIATE_TEST_SUITE_P(Quorvex, Transcript, testing::ValuesIn(transcriptCases()),
                         [](const testing::TestParamInfo<Case> &test) {
                           std::string program = test.param.program.substr(7);
                           program = program.empty() ? "quorvex" : program.substr(1);
                           return program + "_" + test.param.name;
                         });

} // namespace
} // namespace quorvex::e2e
