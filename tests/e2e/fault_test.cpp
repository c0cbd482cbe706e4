// Faults around the real program: a full output device, hostile files and inputs, a reader
// that goes away, numbers at their limits. Each run must end in time with one clear outcome.
#include "run_quorvex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvex::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOnePass = "12/25/93\n8:00 p\n4\n2\n\n";

std::string report(std::string_view number, std::string_view statement, std::string_view source) {
  return "\r\nrun-time error F" + std::string(number) + ": " + std::string(statement) + "(" +
         std::string(source) + ")\r\n\r\n";
}

RunResult runIn(const TemporaryFolder &folder, std::string_view input) {
  RunOptions options;
  options.workDir = folder.path();
  options.standardInput = input;
  return runQuorvex(options);
}

TEST(Faults, FullOutputDeviceGivesOneWriteReport) {
  TemporaryFolder folder;
  RunOptions options;
  options.workDir = folder.path();
  options.standardInput = kOnePass;
  options.outputPath = "/dev/full";
  const RunResult run = runQuorvex(options);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, report("6422", "WRITE", "CON"));
}

TEST(Faults, InputFromDevNullEndsAtTheFirstPrompt) {
  TemporaryFolder folder;
  RunOptions options;
  options.workDir = folder.path();
  options.inputPath = "/dev/null";
  const RunResult run = runQuorvex(options);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, report("6501", "READ", "CON"));
  EXPECT_NE(run.standardOutput.find("(mm/dd/yy)   \r\n"), std::string::npos);
}

TEST(Faults, FailingInputDeviceIsReported) {
  // A folder opens for reading, but reading it fails.
  TemporaryFolder folder;
  RunOptions options;
  options.workDir = folder.path();
  options.inputPath = folder.path();
  const RunResult run = runQuorvex(options);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, report("6500", "READ", "CON"));
}

TEST(Faults, ChannelMapThatIsNoRegularFileIsRefused) {
  TemporaryFolder folder;
  fs::create_symlink("/dev/zero", fs::path(folder.path()) / "CHANNEL.MAP");
  const RunResult run = runIn(folder, kOnePass);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, report("6414", "OPEN", "CHANNEL.MAP"));
  EXPECT_EQ(run.standardOutput, "");
}

TEST(Faults, ChannelMapFifoDoesNotStallTheStart) {
  TemporaryFolder folder;
  const std::string fifo = folder.path() + "/CHANNEL.MAP";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const RunResult run = runIn(folder, kOnePass);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.standardError, report("6414", "OPEN", "CHANNEL.MAP"));
}

TEST(Faults, UnreadableChannelMapIsRefused) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "root reads any file";
  TemporaryFolder folder;
  writeFile(folder.path() + "/CHANNEL.MAP", "5 12\n");
  fs::permissions(folder.path() + "/CHANNEL.MAP", fs::perms::none);
  EXPECT_EQ(runIn(folder, kOnePass).standardError, report("6414", "OPEN", "CHANNEL.MAP"));
}

TEST(Faults, LargeChannelMapIsStreamedInBoundedMemory) {
  TemporaryFolder folder;
  std::string map;
  while (map.size() < 8'000'000)
    map += "5 12 and a comment that is passed over\n17 34\n";
  map += "5 9\n";
  writeFile(folder.path() + "/CHANNEL.MAP", map);
  const RunResult run = runIn(folder, "12/25/93\n8:00 p\n5\n2\n12/25/93\n8:00 p\n9\n2\n\n");
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_LT(run.peakMemoryKiB, 8 * 1024);
  const std::size_t first = run.standardOutput.find("PlusCode is");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(run.standardOutput.substr(first, 40),
            run.standardOutput.substr(run.standardOutput.find("PlusCode is", first + 1), 40))
      << "entry 5 maps to 9 by the last pair";
}

TEST(Faults, MegabyteLinesAtEveryKindOfPrompt) {
  TemporaryFolder folder;
  const std::string junk(1 << 20, 'x');
  const std::string zeros(1 << 20, '0');
  const std::string blanks(1 << 20, ' ');
  const std::string answers = "12/25/93" + std::string(12, ' ') + junk + "\n8:00 p" +
                              std::string(14, ' ') + junk + "\n" + zeros + "4\n" + blanks + "2 " +
                              junk + "\n" + junk + "\n\n";
  const RunResult run = runIn(folder, answers);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_NE(run.standardOutput.find("PlusCode is   2019"), std::string::npos);
  EXPECT_NE(run.standardOutput.find("Month, day, and year must be separated by /'s."),
            std::string::npos);
  EXPECT_LT(run.peakMemoryKiB, 8 * 1024);
}

TEST(Faults, ReaderClosingTheOutputEndsTheProgram) {
  // Endless answers, and an output pipe whose reader is gone from the start.
  int toProgram[2], fromProgram[2];
  ASSERT_EQ(::pipe(toProgram), 0);
  ASSERT_EQ(::pipe(fromProgram), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(toProgram[0], 0);
    ::dup2(fromProgram[1], 1);
    for (int fd : {toProgram[0], toProgram[1], fromProgram[0], fromProgram[1]})
      ::close(fd);
    ::execl(QUORVEX_BINARY, "quorvex", static_cast<char *>(nullptr));
    ::_exit(127);
  }
  ::close(toProgram[0]);
  ::close(fromProgram[1]);
  ::close(fromProgram[0]);
  ::signal(SIGPIPE, SIG_IGN);
  const std::string passes = "12/25/93\n8:00 p\n4\n2\n";
  for (int i = 0; i < 2000; ++i)
    if (::write(toProgram[1], passes.data(), passes.size()) < 0)
      break;
  ::close(toProgram[1]);
  int status = 0;
  for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; ++waited) {
    if (waited > 5000) {
      ::kill(child, SIGKILL);
      FAIL() << "the program did not end";
    }
    ::usleep(1000);
  }
  // Ended by the broken pipe, or by its WRITE report: never a success.
  EXPECT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 1);
}

TEST(Faults, NumbersAtTheLimits) {
  struct Case {
    std::string channel;
    std::string expected; // a message, a result or a report
  };
  const Case cases[] = {
      {"2147483647", "PlusCode is"},
      {"-2147483647", "Channel invalid:********"},
      {"2147483648", report("6100", "READ", "CON")},
      {"-2147483648", report("6100", "READ", "CON")},
      {"16#7FFFFFFF", "PlusCode is"},
      {"16#80000000", report("6100", "READ", "CON")},
      {"36#ZIK0ZJ", "PlusCode is"},
      {"36#ZIK0ZK", report("6100", "READ", "CON")},
      {"2147483647*4", "PlusCode is"},
      {"2147483648*4", report("6100", "READ", "CON")},
      {"2#100", "PlusCode is"},
      {"1#1", report("6303", "READ", "CON")},
      {"36#1", "PlusCode is"},
      {"37#1", report("6303", "READ", "CON")},
  };
  for (const Case &c : cases) {
    TemporaryFolder folder;
    const RunResult run = runIn(folder, "12/25/93\n8:00 p\n" + c.channel + "\n4\n1\n2\n\n");
    ASSERT_FALSE(run.timedOut) << c.channel;
    const std::string &where = c.expected.front() == '\r' ? run.standardError : run.standardOutput;
    EXPECT_NE(where.find(c.expected), std::string::npos) << c.channel;
  }
}

} // namespace
} // namespace quorvex::e2e
