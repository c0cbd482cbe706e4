// Faults around the real program: a full output device, hostile files and inputs, a reader
// that goes away, numbers at their limits. Each run must end in time with one clear outcome.
#include "run_quorvex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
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

// Temporary conditions of the operating system: a descriptor that another program left in
// non-blocking mode, and a limit on the size of the output file.

struct Child {
  pid_t pid = -1;
  // Waits for the end; the exit status, or -1 after a signal or the time limit.
  int wait(std::chrono::seconds limit = std::chrono::seconds(20)) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
      }
      ::usleep(1000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// The user and group that nobody is, for a run without root's right to read any file.
constexpr uid_t kNobody = 65534;

// Starts program with the given descriptors as its standard streams, in folder, with an
// optional limit on the size of the files it writes, and as nobody if unprivileged is set and
// this runs as root.
Child start(const char *program, const std::vector<std::string> &arguments, int in, int out,
            int err, const std::string &folder, rlim_t fileSizeLimit = RLIM_INFINITY,
            bool unprivileged = false) {
  Child child;
  child.pid = ::fork();
  if (child.pid == 0) {
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    for (int fd = 3; fd < 1024; ++fd) // the other ends of the test's pipes among them
      ::close(fd);
    ::signal(SIGPIPE, SIG_DFL); // as a shell starts a program, whatever this test ignores
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    if (::chdir(folder.c_str()) != 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
      ::_exit(127);
    if (unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(127);
    std::vector<const char *> argv = {program};
    for (const std::string &argument : arguments)
      argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    ::execv(program, const_cast<char *const *>(argv.data()));
    ::_exit(127);
  }
  return child;
}

void makeNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

std::string readAll(int fd) {
  std::string bytes;
  char buffer[65536];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

std::string sessionOf(int passes) {
  std::string input;
  for (int i = 0; i < passes; ++i)
    input += "12/25/93\n8:00 p\n4\n2\n";
  return input + "\n";
}

struct Program {
  const char *path;
  std::vector<std::string> arguments;
  std::string (*input)(int count);
};

std::string listingOf(int lines) {
  std::string input;
  for (int i = 0; i < lines; ++i)
    input += "12/25/93 2019 2019\n";
  return input;
}

const Program kQuorvex{QUORVEX_BINARY, {}, sessionOf};
const Program kDecoder{QUORVEX_DECODE_BINARY, {"--no-map"}, listingOf};

// The output of a plain run, to compare the others with.
std::string plainOutput(const Program &program, int count) {
  TemporaryFolder folder;
  RunOptions options;
  options.program = program.path;
  options.arguments = program.arguments;
  options.workDir = folder.path();
  options.standardInput = program.input(count);
  return runQuorvex(options).standardOutput;
}

class TemporaryConditions : public testing::TestWithParam<Program> {};

TEST_P(TemporaryConditions, NonBlockingInputFedSlowly) {
  const Program &program = GetParam();
  TemporaryFolder folder;
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  makeNonBlocking(input[0]);
  const int out = ::open((folder.path() + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = ::open((folder.path() + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const Child child = start(program.path, program.arguments, input[0], out, err, folder.path());
  ::close(input[0]);
  ::close(out);
  ::close(err);
  // Nothing is waiting when the program first reads; then the answers come a piece at a time.
  const std::string answers = program.input(2);
  for (std::size_t at = 0; at < answers.size(); at += 7) {
    ::usleep(20'000);
    ASSERT_GT(::write(input[1], answers.data() + at, std::min<std::size_t>(7, answers.size() - at)),
              0);
  }
  ::close(input[1]);
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(readFile(folder.path() + "/err"), "");
  EXPECT_EQ(readFile(folder.path() + "/out"), plainOutput(program, 2));
}

TEST_P(TemporaryConditions, NonBlockingOutputReadLate) {
  const Program &program = GetParam();
  TemporaryFolder folder;
  writeFile(folder.path() + "/in", program.input(4000)); // far more than a pipe holds
  const int in = ::open((folder.path() + "/in").c_str(), O_RDONLY);
  const int err = ::open((folder.path() + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int output[2];
  ASSERT_EQ(::pipe(output), 0);
  makeNonBlocking(output[1]);
  const Child child = start(program.path, program.arguments, in, output[1], err, folder.path());
  ::close(in);
  ::close(err);
  ::close(output[1]);
  ::usleep(300'000); // the pipe is full long before the reader comes
  const std::string received = readAll(output[0]);
  ::close(output[0]);
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(readFile(folder.path() + "/err"), "");
  EXPECT_TRUE(received == plainOutput(program, 4000)) << received.size() << " bytes arrived";
}

TEST_P(TemporaryConditions, FileSizeLimitIsAWriteFailureAfterAnIntactPrefix) {
  const Program &program = GetParam();
  TemporaryFolder folder;
  writeFile(folder.path() + "/in", program.input(4000));
  const int in = ::open((folder.path() + "/in").c_str(), O_RDONLY);
  const int out = ::open((folder.path() + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = ::open((folder.path() + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  constexpr rlim_t kLimit = 100'000;
  const Child child = start(program.path, program.arguments, in, out, err, folder.path(), kLimit);
  ::close(in);
  ::close(out);
  ::close(err);
  EXPECT_EQ(child.wait(), 1) << "ended by the report, not by SIGXFSZ";
  const std::string written = readFile(folder.path() + "/out");
  EXPECT_EQ(written.size(), kLimit);
  EXPECT_EQ(written, plainOutput(program, 4000).substr(0, kLimit));
  EXPECT_EQ(readFile(folder.path() + "/err"),
            program.path == kQuorvex.path ? report("6422", "WRITE", "CON")
                                          : "quorvex-decode: write error: File too large\n");
}

TEST(Faults, DecoderEndsQuietlyWhenItsReaderIsGone) {
  TemporaryFolder folder;
  writeFile(folder.path() + "/in", listingOf(20000));
  const int in = ::open((folder.path() + "/in").c_str(), O_RDONLY);
  int output[2], errors[2];
  ASSERT_EQ(::pipe(output), 0);
  ASSERT_EQ(::pipe(errors), 0);
  ::close(output[0]); // the reader is gone before the first write
  const Child child = start(QUORVEX_DECODE_BINARY, {}, in, output[1], errors[1], folder.path());
  ::close(in);
  ::close(output[1]);
  ::close(errors[1]);
  const std::string message = readAll(errors[0]);
  ::close(errors[0]);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE);
  EXPECT_EQ(message, "") << "nothing on the standard error";
}

TEST(Faults, UnreadableChannelMapIsRefused) {
  TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::others_exec);
  writeFile(folder.path() + "/CHANNEL.MAP", "5 12\n");
  fs::permissions(folder.path() + "/CHANNEL.MAP", fs::perms::none);
  writeFile(folder.path() + "/in", std::string(kOnePass));
  const int in = ::open((folder.path() + "/in").c_str(), O_RDONLY);
  const int out = ::open((folder.path() + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = ::open((folder.path() + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // A copy that nobody may run, wherever the build folder stands.
  const std::string program = folder.path() + "/quorvex";
  fs::copy_file(QUORVEX_BINARY, program);
  fs::permissions(program, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const Child child = start(program.c_str(), {}, in, out, err, folder.path(), RLIM_INFINITY, true);
  ::close(in);
  ::close(out);
  ::close(err);
  EXPECT_EQ(child.wait(), 1);
  EXPECT_EQ(readFile(folder.path() + "/err"), report("6414", "OPEN", "CHANNEL.MAP"));
  EXPECT_EQ(readFile(folder.path() + "/out"), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, TemporaryConditions, testing::Values(kQuorvex, kDecoder),
                         [](const testing::TestParamInfo<Program> &test) {
                           return test.param.path == kQuorvex.path ? std::string("Quorvex")
                                                                   : std::string("Decoder");
                         });

} // namespace
} // namespace quorvex::e2e
