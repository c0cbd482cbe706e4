// Faults around the real program: a full output device, hostile files and inputs, a reader
// that goes away, numbers at their limits. Each run must end in time with one clear outcome.
#include "run_quorvex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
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

// A CHANNEL.MAP saved with a byte-order mark and CR LF, as Windows editors save it, gives the
// map that the plain file gives; a malformed record is reported by the line that holds it.
TEST(Faults, ChannelMapAsEditorsSaveIt) {
  const std::string pass = "12/25/93\n8:00 p\n5\n2\n\n";
  TemporaryFolder plain;
  writeFile(plain.path() + "/CHANNEL.MAP", "5 9\n");
  const RunResult expected = runIn(plain, pass);
  TemporaryFolder saved;
  writeFile(saved.path() + "/CHANNEL.MAP", "\xEF\xBB\xBF"
                                           "5 9\r\n");
  const RunResult run = runIn(saved, pass);
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.standardOutput, expected.standardOutput);
  TemporaryFolder unmapped;
  EXPECT_NE(runIn(unmapped, pass).standardOutput, expected.standardOutput) << "5 maps to 9";

  const RunResult tool =
      runProgram(QUORVEX_DECODE_BINARY, {"--map", "CHANNEL.MAP", "1/1/88", "1"}, "",
                 "\xEF\xBB\xBF"
                 "1 2\r\n3\r\nx 4\r\n");
  EXPECT_EQ(tool.exitStatus, 1);
  EXPECT_EQ(tool.standardError, "quorvex-decode: 'CHANNEL.MAP': line 3: malformed number\n");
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
  EXPECT_TRUE(withinStreamingMemory(run.peakMemoryKiB)) << run.peakMemoryKiB;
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
  EXPECT_TRUE(withinStreamingMemory(run.peakMemoryKiB)) << run.peakMemoryKiB;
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

// What a child runs under: limits on the size of the files it writes, on its stack and on
// its address space, and whether it runs as nobody (when this runs as root).
struct ChildLimits {
  rlim_t fileSize = 64 << 20; // no run fills the disk
  rlim_t stack = RLIM_INFINITY;
  rlim_t addressSpace = RLIM_INFINITY;
  bool unprivileged = false;
};

bool setLimit(int resource, rlim_t value) {
  if (value == RLIM_INFINITY)
    return true;
  const rlimit limit{value, value};
  return ::setrlimit(resource, &limit) == 0;
}

// Starts program with the given descriptors as its standard streams (-1 for one closed), in
// folder, under limits.
Child start(const char *program, const std::vector<std::string> &arguments, int in, int out,
            int err, const std::string &folder, const ChildLimits &limits = {}) {
  // Made before the fork: the child allocates nothing once its limits are set.
  std::vector<const char *> argv = {program};
  for (const std::string &argument : arguments)
    argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  Child child;
  child.pid = ::fork();
  if (child.pid == 0) {
    for (const auto &[from, to] : {std::pair{in, 0}, {out, 1}, {err, 2}})
      if (from >= 0)
        ::dup2(from, to);
      else
        ::close(to);
    for (int fd = 3; fd < 1024; ++fd) // the other ends of the test's pipes among them
      ::close(fd);
    ::signal(SIGPIPE, SIG_DFL); // as a shell starts a program, whatever this test ignores
    if (::chdir(folder.c_str()) != 0 || !setLimit(RLIMIT_FSIZE, limits.fileSize) ||
        !setLimit(RLIMIT_STACK, limits.stack) || !setLimit(RLIMIT_AS, limits.addressSpace))
      ::_exit(127);
    if (limits.unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(127);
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

std::string recordsOf(int lines) {
  std::string input;
  for (int i = 0; i < lines; ++i)
    input += "12/25/93 8:00 pm 4 60 A Christmas Carol\n";
  return input;
}

const Program kEncoder{QUORVEX_ENCODE_BINARY, {"--no-map"}, recordsOf};

void PrintTo(const Program &program, std::ostream *os) { *os << program.path; }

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
  const Child child =
      start(program.path, program.arguments, in, out, err, folder.path(), {.fileSize = kLimit});
  ::close(in);
  ::close(out);
  ::close(err);
  EXPECT_EQ(child.wait(), 1) << "ended by the report, not by SIGXFSZ";
  const std::string written = readFile(folder.path() + "/out");
  EXPECT_EQ(written.size(), kLimit);
  EXPECT_EQ(written, plainOutput(program, 4000).substr(0, kLimit));
  EXPECT_EQ(readFile(folder.path() + "/err"), program.path == kQuorvex.path
                                                  ? report("6422", "WRITE", "CON")
                                                  : std::string(fs::path(program.path).filename()) +
                                                        ": write error: File too large\n");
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
  const Child child =
      start(program.c_str(), {}, in, out, err, folder.path(), {.unprivileged = true});
  ::close(in);
  ::close(out);
  ::close(err);
  EXPECT_EQ(child.wait(), 1);
  EXPECT_EQ(readFile(folder.path() + "/err"), report("6414", "OPEN", "CHANNEL.MAP"));
  EXPECT_EQ(readFile(folder.path() + "/out"), "");
}

struct ChildRun {
  int status = -1;
  std::string out, err;
};

// Runs program in folder on input (a file there), under limits.
ChildRun runChild(const TemporaryFolder &folder, const char *program,
                  const std::vector<std::string> &arguments, const std::string &input,
                  const ChildLimits &limits = {}) {
  writeFile(folder.path() + "/in", input);
  const int in = ::open((folder.path() + "/in").c_str(), O_RDONLY);
  const int out = ::open((folder.path() + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = ::open((folder.path() + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const Child child = start(program, arguments, in, out, err, folder.path(), limits);
  ::close(in);
  ::close(out);
  ::close(err);
  ChildRun run;
  run.status = child.wait();
  run.out = readFile(folder.path() + "/out");
  run.err = readFile(folder.path() + "/err");
  return run;
}

TEST(Faults, DanglingChannelMapLinkIsRefused) {
  TemporaryFolder folder;
  fs::create_symlink("nowhere", fs::path(folder.path()) / "CHANNEL.MAP");
  const ChildRun quorvex = runChild(folder, QUORVEX_BINARY, {}, std::string(kOnePass));
  EXPECT_EQ(quorvex.status, 1);
  EXPECT_EQ(quorvex.err, report("6414", "OPEN", "CHANNEL.MAP"));
  EXPECT_EQ(quorvex.out, "");
  const ChildRun decoder = runChild(folder, QUORVEX_DECODE_BINARY, {"12/25/93", "2019"}, "");
  EXPECT_EQ(decoder.status, 1);
  EXPECT_EQ(decoder.err, "quorvex-decode: 'CHANNEL.MAP': dangling symbolic link\n");
  EXPECT_EQ(decoder.out, "");
}

// Standard input that is the file the standard output appends to: each tool refuses it
// before it reads, since otherwise each message would flush rows that it then reads back,
// without end; quorvex reads its answers once and stops at the empty date answer.
TEST(Faults, InputFileAsOutputFile) {
  struct Case {
    const char *program;
    std::vector<std::string> arguments;
    std::string input;
    bool errorToInput; // the standard error appends to the input, the output goes elsewhere
    int status;
    std::string error;
  };
  const std::string listing = "12/25/93 x\n12/25/93 2019\n";
  TemporaryFolder folder;
  const std::string onePassShown = runIn(folder, kOnePass).standardOutput;
  const std::string decodeRefusal = "quorvex-decode: standard input: input file is output file\n";
  const std::string encodeRefusal = "quorvex-encode: standard input: input file is output file\n";
  for (const Case &c : {
           Case{QUORVEX_DECODE_BINARY, {"--no-map"}, listing, false, 1, decodeRefusal},
           Case{QUORVEX_ENCODE_BINARY, {"--no-map"}, listing, false, 1, encodeRefusal},
           Case{QUORVEX_DECODE_BINARY, {"--no-map"}, listing, true, 1, decodeRefusal},
           Case{QUORVEX_ENCODE_BINARY, {"--no-map"}, listing, true, 1, encodeRefusal},
           Case{QUORVEX_ENCODE_BINARY, {"--no-map", "--tsv"}, "date\n1\n", true, 1, encodeRefusal},
           Case{QUORVEX_BINARY, {}, std::string(kOnePass), false, 0, ""},
       }) {
    const std::string file = folder.path() + "/input";
    const std::string other = folder.path() + "/other";
    writeFile(file, c.input);
    const int in = ::open(file.c_str(), O_RDONLY);
    const int toFile = ::open(file.c_str(), O_WRONLY | O_APPEND);
    const int toOther = ::open(other.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Child child = c.errorToInput
                      ? start(c.program, c.arguments, in, toOther, toFile, folder.path())
                      : start(c.program, c.arguments, in, toFile, toOther, folder.path());
    ::close(in);
    ::close(toFile);
    ::close(toOther);
    EXPECT_EQ(child.wait(), c.status) << c.program;
    // The refusal is the one line written, to the standard error wherever it goes.
    const std::string shown = c.status == 0 ? onePassShown : "";
    EXPECT_EQ(readFile(file), c.input + (c.errorToInput ? c.error : shown)) << c.program;
    EXPECT_EQ(readFile(other), c.errorToInput ? "" : c.error) << c.program;
  }
}

// An input that is the output's file is refused before a byte is written, whichever way it is
// named, and with several FILEs, before the earlier files' output could overwrite a later one:
// every input is left as it was.
TEST(Faults, NoInputIsWrittenInto) {
  struct Case {
    const char *program;
    std::vector<std::string> arguments; // "IN" is the input's path, "OTHER" another input's
    bool fromStandardInput;
    bool append;         // the output appends (>>) instead of writing from the start (1<>)
    std::string refused; // the name in the message
  };
  TemporaryFolder folder;
  const std::string in = folder.path() + "/same";
  const std::string other = folder.path() + "/other";
  const std::string link = folder.path() + "/link";
  const std::string hard = folder.path() + "/hard";
  const std::string listing = "12/25/93 2019\n";
  const std::string table = "date,code\n12/25/93,2019\n";
  for (const Case &c : {
           Case{QUORVEX_DECODE_BINARY, {"--tsv", "--no-map"}, true, false, "standard input"},
           Case{QUORVEX_DECODE_BINARY, {"--tsv", "--no-map"}, true, true, "standard input"},
           Case{
               QUORVEX_DECODE_BINARY, {"--tsv", "--no-map", "--lines", "IN"}, false, false, "'IN'"},
           Case{QUORVEX_DECODE_BINARY,
                {"--tsv", "--no-map", "--lines", "-"},
                true,
                false,
                "standard input"},
           Case{QUORVEX_DECODE_BINARY,
                {"--tsv", "--no-map", "--lines", "LINK"},
                false,
                false,
                "'LINK'"},
           Case{QUORVEX_DECODE_BINARY,
                {"--tsv", "--no-map", "--lines", "HARD"},
                false,
                true,
                "'HARD'"},
           Case{QUORVEX_DECODE_BINARY, {"--csv", "--no-map", "OTHER", "IN"}, false, false, "'IN'"},
           Case{
               QUORVEX_ENCODE_BINARY, {"--lines", "--no-map", "OTHER", "IN"}, false, false, "'IN'"},
       }) {
    const bool isTable = c.arguments[0] == "--csv";
    const std::string text = isTable ? table : listing;
    writeFile(in, text);
    writeFile(other, isTable ? table : "12/25/93 8:00pm 4 60\n");
    fs::remove(link);
    fs::remove(hard);
    fs::create_symlink(in, link);
    fs::create_hard_link(in, hard);
    std::vector<std::string> arguments;
    for (const std::string &argument : c.arguments)
      arguments.push_back(argument == "IN"      ? in
                          : argument == "OTHER" ? other
                          : argument == "LINK"  ? link
                          : argument == "HARD"  ? hard
                                                : argument);
    const int input = ::open(c.fromStandardInput ? in.c_str() : "/dev/null", O_RDONLY);
    const int output = ::open(in.c_str(), c.append ? O_WRONLY | O_APPEND : O_RDWR);
    const int error = ::open((folder.path() + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Child child = start(c.program, arguments, input, output, error, folder.path());
    ::close(input);
    ::close(output);
    ::close(error);
    std::string refused = c.refused;
    for (const auto &[name, path] : {std::pair{"'IN'", in}, {"'LINK'", link}, {"'HARD'", hard}})
      if (refused == name)
        refused = "'" + path + "'";
    const std::string label = std::string(c.program) + " " + c.arguments.back();
    EXPECT_EQ(child.wait(), 1) << label;
    EXPECT_EQ(readFile(in), text) << label;
    EXPECT_EQ(readFile(folder.path() + "/err"), fs::path(c.program).filename().string() + ": " +
                                                    refused + ": input file is output file\n")
        << label;
  }
}

// With the standard output closed, a file opened would take its descriptor: the tools say that
// it is closed, before they open anything.
TEST(Faults, ClosedStandardOutputIsSaidSo) {
  TemporaryFolder folder;
  const std::string week = folder.path() + "/week";
  writeFile(week, "12/25/93 2019\n");
  for (const char *program : {QUORVEX_DECODE_BINARY, QUORVEX_ENCODE_BINARY}) {
    const int input = ::open("/dev/null", O_RDONLY);
    const int error = ::open((folder.path() + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Child child = start(program, {"--no-map", "--lines", week}, input, -1, error, folder.path());
    ::close(input);
    ::close(error);
    EXPECT_EQ(child.wait(), 1) << program;
    EXPECT_EQ(readFile(folder.path() + "/err"),
              fs::path(program).filename().string() + ": standard output is closed\n");
    EXPECT_EQ(readFile(week), "12/25/93 2019\n");
  }
}

// Into one file for both streams, as 2>&1 sends them: each message comes after the output that
// was written before it, never ahead of it in the buffer.
TEST(Faults, MessagesFollowTheOutputBeforeThem) {
  TemporaryFolder folder;
  const std::string input = folder.path() + "/records";
  const std::string both = folder.path() + "/both";
  writeFile(input, "12/25/93 8:00pm 4 60\n12/25/93 8:15pm 4 60\n12/25/93 9:00pm 4 30\n");
  const int in = ::open(input.c_str(), O_RDONLY);
  const int out = ::open(both.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
  Child child = start(QUORVEX_ENCODE_BINARY, {"--no-map"}, in, out, out, folder.path());
  ::close(in);
  ::close(out);
  EXPECT_EQ(child.wait(), 1);
  const std::string written = readFile(both);
  const std::size_t first = written.find("2019\n");
  const std::size_t message = written.find("quorvex-encode: line 2:");
  const std::size_t last = written.find("9:00 p.m.");
  EXPECT_NE(first, std::string::npos) << written;
  EXPECT_NE(last, std::string::npos) << written;
  EXPECT_LT(first, message) << written;
  EXPECT_LT(message, last) << written;
}

TEST(Faults, UnreadableMapGivesTheSystemsReason) {
  TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::others_exec);
  writeFile(folder.path() + "/CHANNEL.MAP", "5 12\n");
  fs::permissions(folder.path() + "/CHANNEL.MAP", fs::perms::none);
  const std::string program = folder.path() + "/quorvex-decode";
  fs::copy_file(QUORVEX_DECODE_BINARY, program);
  fs::permissions(program, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const ChildRun run =
      runChild(folder, program.c_str(), {"12/25/93", "2019"}, "", {.unprivileged = true});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvex-decode: 'CHANNEL.MAP': Permission denied\n");
}

TEST(Faults, ThirtyTwoKibibytesOfStackAreEnough) {
  if (kSanitized)
    GTEST_SKIP() << "the sanitizers need more stack than the programs";
  TemporaryFolder folder;
  const ChildLimits limits{.stack = 32 * 1024};
  const ChildRun quorvex = runChild(folder, QUORVEX_BINARY, {}, std::string(kOnePass), limits);
  EXPECT_EQ(quorvex.status, 0) << quorvex.err;
  EXPECT_EQ(quorvex.out, runIn(folder, kOnePass).standardOutput);
  const ChildRun operands =
      runChild(folder, QUORVEX_DECODE_BINARY, {"--tsv", "12/25/93", "2019"}, "", limits);
  EXPECT_EQ(operands.status, 0) << operands.err;
  EXPECT_EQ(operands.out,
            "date\tcode\tstart\tminutes\tchannels\n12/25/93\t2019\t20:00\t60\t4,68\n");
  const ChildRun listing = runChild(folder, QUORVEX_DECODE_BINARY, {}, listingOf(3), limits);
  EXPECT_EQ(listing.status, 0) << listing.err;
  EXPECT_EQ(listing.out, plainOutput(kDecoder, 3));
  const ChildRun records = runChild(folder, QUORVEX_ENCODE_BINARY, {}, recordsOf(3), limits);
  EXPECT_EQ(records.status, 0) << records.err;
  EXPECT_EQ(records.out, plainOutput(kEncoder, 3));
}

// The run of program in 512 KiB more address space than the least, in steps of 256 KiB, in
// which it starts at all (below that, the loader fails with status 127, or the kernel ends it
// with a signal during exec): room for its stack to grow and little more. Status -1 if it
// starts in none up to 64 MiB.
ChildRun runInLittleAddressSpace(const TemporaryFolder &folder, const char *program,
                                 const std::vector<std::string> &arguments,
                                 const std::string &input) {
  for (rlim_t limit = 1 << 20; limit <= 64 << 20; limit += 256 << 10)
    if (const int status =
            runChild(folder, program, arguments, input, {.addressSpace = limit}).status;
        status != 127 && status != -1)
      return runChild(folder, program, arguments, input, {.addressSpace = limit + (512 << 10)});
  return {};
}

TEST(Faults, RunningOutOfMemory) {
  if (kSanitized)
    GTEST_SKIP() << "the sanitizers reserve far more address space than the limits";
  TemporaryFolder folder;
  // The decoder keeps its operands: 100,000 of them need megabytes.
  std::vector<std::string> arguments{"--no-map", "12/25/93"};
  for (int code = 1; code <= 100'000; ++code)
    arguments.push_back(std::to_string(code));
  const ChildRun decoder = runInLittleAddressSpace(folder, QUORVEX_DECODE_BINARY, arguments, "");
  EXPECT_EQ(decoder.status, 1);
  EXPECT_EQ(decoder.err, "quorvex-decode: out of memory\n");
  EXPECT_EQ(decoder.out, "");
  // quorvex allocates nothing that can fail once it has started: in that little space, a long
  // session and its fatal report run as they do without a limit.
  std::string session = sessionOf(2000);
  session.pop_back(); // the empty date answer, replaced by a pass with letters for a channel
  session += "12/25/93\n8:00 p\nx\n";
  const ChildRun quorvex = runInLittleAddressSpace(folder, QUORVEX_BINARY, {}, session);
  EXPECT_EQ(quorvex.status, 1);
  EXPECT_EQ(quorvex.err, report("6101", "READ", "CON"));
  EXPECT_EQ(quorvex.out, runChild(folder, QUORVEX_BINARY, {}, session).out);
}

// The tools hold nothing of quorvex's screen and no iostreams, whose locales alone took a
// megabyte of code: each is a little program that starts and works in 4 MiB of address space.
TEST(Faults, ToolsAreSmallAndHoldNoScreenText) {
  struct Case {
    const char *program;
    std::vector<std::string> arguments;
    std::string out;
  };
  TemporaryFolder folder;
  for (const Case &c : {
           Case{QUORVEX_DECODE_BINARY,
                {"--no-map", "12/25/93", "2019"},
                "12/25/93    2019   8:00 p.m.   60 min  channel 4 or 68\n"},
           Case{QUORVEX_ENCODE_BINARY,
                {"--no-map", "12/25/93", "8:00 pm", "4", "60"},
                "12/25/93   8:00 p.m.   60 min  channel   4    2019\n"},
       }) {
    const std::string binary = readFile(c.program);
    for (const std::string_view screenText :
         {std::string_view("Quorvex, Version"), std::string_view("Enter starting"),
          std::string_view("The VCR Plus+ PlusCode is"), std::string_view("run-time error F")})
      EXPECT_EQ(binary.find(screenText), std::string::npos) << c.program << ": " << screenText;
    // The type names of iostreams, which every program that links them carries.
    EXPECT_EQ(binary.find("St13basic_istream"), std::string::npos) << c.program;
    EXPECT_EQ(binary.find("NSt8ios_base"), std::string::npos) << c.program;
    if (kSanitized)
      continue; // the sanitizers reserve far more address space
    const ChildRun run = runChild(folder, c.program, c.arguments, "", {.addressSpace = 4 << 20});
    EXPECT_EQ(run.status, 0) << c.program;
    EXPECT_EQ(run.out, c.out) << c.program;
  }
}

// quorvex-verify in an address space too small for the stacks of all its threads runs on
// those it can start, and gives the summary it gives without a limit; never an abort.
TEST(Faults, VerifyRunsOnTheThreadsItCanHave) {
  if (kSanitized)
    GTEST_SKIP() << "the sanitizers reserve far more address space than the limits";
  TemporaryFolder folder;
  const std::vector<std::string> week = {"--from", "02/25/00", "--to", "02/26/00"};
  const auto withoutTime = [](const std::string &summary) {
    return summary.substr(0, summary.find("time "));
  };
  const ChildRun free = runChild(folder, QUORVEX_VERIFY_BINARY, week, "", {});
  const ChildRun limited =
      runChild(folder, QUORVEX_VERIFY_BINARY, week, "", {.addressSpace = 100 << 20});
  EXPECT_EQ(free.status, 0);
  EXPECT_EQ(limited.status, 0) << limited.err;
  EXPECT_EQ(withoutTime(limited.out), withoutTime(free.out));
}

// A folder opens for reading, but reading it fails: in every form, that read error is the one
// message, and no header line is said to be missing.
TEST(Faults, ReadErrorIsTheOneMessage) {
  struct Case {
    std::string program;
    std::vector<std::string> arguments;
  };
  for (const Case &c :
       {Case{QUORVEX_DECODE_BINARY, {}}, Case{QUORVEX_DECODE_BINARY, {"--table"}},
        Case{QUORVEX_ENCODE_BINARY, {"--table"}}, Case{QUORVEX_ENCODE_BINARY, {"--csv", "-"}}}) {
    TemporaryFolder folder;
    RunOptions options;
    options.program = c.program;
    options.arguments = c.arguments;
    options.workDir = folder.path();
    options.inputPath = folder.path();
    const RunResult run = runQuorvex(options);
    const std::string name = c.program.substr(c.program.rfind('/') + 1);
    EXPECT_EQ(run.exitStatus, 1) << name;
    EXPECT_EQ(run.standardError, name + ": standard input: read error: Is a directory\n") << name;
  }
}

TEST(Faults, FailedFinalFlushIsTheWriteReport) {
  // Letters at the channel question end the run with output still buffered, which is written
  // before the report; only the line break that closes the output comes after it.
  const std::string input = "12/25/93\n8:00 p\nabc\n";
  TemporaryFolder folder;
  const ChildRun plain = runChild(folder, QUORVEX_BINARY, {}, input);
  ASSERT_EQ(plain.err, report("6101", "READ", "CON"));
  ASSERT_EQ(plain.out.substr(plain.out.size() - 2), "\r\n");
  const rlim_t beforeReport = plain.out.size() - 2;
  const ChildRun exact = runChild(folder, QUORVEX_BINARY, {}, input, {.fileSize = beforeReport});
  EXPECT_EQ(exact.status, 1);
  EXPECT_EQ(exact.err, report("6101", "READ", "CON")) << "the closing line break fails quietly";
  EXPECT_EQ(exact.out, plain.out.substr(0, beforeReport));
  const ChildRun less = runChild(folder, QUORVEX_BINARY, {}, input, {.fileSize = beforeReport - 1});
  EXPECT_EQ(less.status, 1);
  EXPECT_EQ(less.err, report("6422", "WRITE", "CON"));
  EXPECT_EQ(less.out, plain.out.substr(0, beforeReport - 1));
}

INSTANTIATE_TEST_SUITE_P(Programs, TemporaryConditions,
                         testing::Values(kQuorvex, kDecoder, kEncoder),
                         [](const testing::TestParamInfo<Program> &test) {
                           const std::string path = test.param.path;
                           return path == kQuorvex.path   ? std::string("Quorvex")
                                  : path == kDecoder.path ? std::string("Decoder")
                                                          : std::string("Encoder");
                         });

} // namespace
} // namespace quorvex::e2e
