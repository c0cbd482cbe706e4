// The program at a real pseudo-terminal: answers typed only once their prompt has appeared,
// the terminal's own echo, and the screen rendered from what the terminal received.
#include "run_quorvex.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

namespace quorvex::e2e {
namespace {

std::string blanks(std::size_t n) { return std::string(n, ' '); }

const std::string kDatePrompt = "(mm/dd/yy)   ";
const std::string kTimePrompt = "(hh:00|30 a|p)   ";
const std::string kChannelPrompt = "channel" + blanks(38);
const std::string kDurationPrompt = "(1 to 10)   ";

// A session of a program (quorvex unless told) on the slave side of a pseudo-terminal, with
// its files limited to 64 MB; it is killed if it outlives the session.
class TerminalSession {
public:
  explicit TerminalSession(const std::string &workDir, const char *program = QUORVEX_BINARY,
                           std::vector<std::string> arguments = {}) {
    int slave = -1;
    if (::openpty(&master_, &slave, nullptr, nullptr, nullptr) != 0)
      return;
    arguments.insert(arguments.begin(), program);
    std::vector<char *> argv;
    for (std::string &argument : arguments)
      argv.push_back(argument.data());
    argv.push_back(nullptr);
    child_ = ::fork();
    if (child_ == 0) {
      ::close(master_);
      const rlimit fileSize{64 << 20, 64 << 20};
      if (::login_tty(slave) != 0 || ::chdir(workDir.c_str()) != 0 ||
          ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
        ::_exit(127);
      ::execv(program, argv.data());
      ::_exit(127);
    }
    ::close(slave);
  }

  ~TerminalSession() {
    if (child_ > 0 && !exited_) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0)
      ::close(master_);
  }

  bool started() const { return master_ >= 0 && child_ > 0; }
  const std::string &received() const { return received_; }

  // Waits until the output holds text at least count times; false after the time limit.
  bool waitFor(const std::string &text, std::size_t count = 1) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (occurrences(text) < count) {
      if (std::chrono::steady_clock::now() > deadline || !readSome(deadline))
        return false;
    }
    return true;
  }

  // Types keys once prompt has appeared count times.
  bool answer(const std::string &prompt, std::size_t count, const std::string &keys) {
    if (!waitFor(prompt, count))
      return false;
    type(keys);
    return true;
  }

  void type(const std::string &keys) {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads to the end of the output and gives back the exit status (-1 on a time-out).
  int finish() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (readSome(deadline)) {
    }
    int status = 0;
    while (::waitpid(child_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline)
        return -1;
      ::usleep(2000);
    }
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

private:
  std::size_t occurrences(const std::string &text) const {
    std::size_t count = 0;
    for (std::size_t at = received_.find(text); at != std::string::npos;
         at = received_.find(text, at + 1))
      ++count;
    return count;
  }

  bool readSome(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd wait{master_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0)
      return false;
    char bytes[4096];
    const ssize_t got = ::read(master_, bytes, sizeof bytes);
    if (got <= 0)
      return false; // EIO once the program has closed the terminal
    received_.append(bytes, static_cast<std::size_t>(got));
    return true;
  }

  int master_ = -1;
  pid_t child_ = -1;
  bool exited_ = false;
  std::string received_;
};

// The screen rows that the bytes draw, trailing blanks removed.
std::vector<std::string> renderScreen(const std::string &bytes) {
  std::vector<std::string> rows(1);
  std::size_t column = 0;
  for (const char c : bytes) {
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      rows.emplace_back();
    } else {
      std::string &row = rows.back();
      if (row.size() <= column)
        row.resize(column + 1, ' ');
      row[column++] = c;
    }
  }
  for (std::string &row : rows)
    row.erase(row.find_last_not_of(' ') == std::string::npos ? 0 : row.find_last_not_of(' ') + 1);
  return rows;
}

class Terminal : public testing::Test {
protected:
  void SetUp() override {
    if (!session_.started())
      GTEST_SKIP() << "no pseudo-terminal can be had here";
  }
  TemporaryFolder folder_;
  TerminalSession session_{folder_.path()};
};

TEST_F(Terminal, KeyboardExamplePass) {
  ASSERT_TRUE(session_.answer(kDatePrompt, 1, "13/01/93\r"));
  ASSERT_TRUE(session_.answer(kDatePrompt, 2, "12/25/93\r"));
  ASSERT_TRUE(session_.answer(kTimePrompt, 1, "8:00 p\r"));
  ASSERT_TRUE(session_.answer(kChannelPrompt, 1, "4\r"));
  ASSERT_TRUE(session_.answer(kDurationPrompt, 1, "2\r"));
  ASSERT_TRUE(session_.answer(kDatePrompt, 3, "\r"));
  EXPECT_EQ(session_.finish(), 0);

  const std::vector<std::string> screen = renderScreen(session_.received());
  // The banner: one empty line above the title, three below its last line.
  ASSERT_GE(screen.size(), 25U);
  EXPECT_EQ(screen[0], "");
  EXPECT_EQ(screen[1], blanks(28) + "Quorvex, Version 1.00");
  EXPECT_EQ(screen[18], blanks(32) + "its software.");
  EXPECT_EQ(screen[19], "");
  EXPECT_EQ(screen[20], "");
  EXPECT_EQ(screen[21], "");
  const std::vector<std::string> expected = {
      "Enter starting month/day/year         (mm/dd/yy)   13/01/93",
      "Month invalid:      13   Must be in range 1 to 12.",
      "",
      "",
      "Enter starting month/day/year         (mm/dd/yy)   12/25/93",
      "      starting time               (hh:00|30 a|p)   8:00 p",
      "      channel                                      4",
      "      duration (# of half hours)       (1 to 10)   2",
      "",
      "The VCR Plus+ PlusCode is   2019",
      "",
      "",
      "Enter starting month/day/year         (mm/dd/yy)",
      "", // the stop line: one blank
      "", // the cursor's line after it
  };
  const std::vector<std::string> shown(screen.begin() + 22, screen.end());
  EXPECT_EQ(shown, expected) << visible(session_.received());
}

TEST_F(Terminal, FatalAnswerClosesThePromptLineAfterTheReport) {
  ASSERT_TRUE(session_.answer(kDatePrompt, 1, "12/25/93\r"));
  ASSERT_TRUE(session_.answer(kTimePrompt, 1, "8:00 p\r"));
  ASSERT_TRUE(session_.answer(kChannelPrompt, 1, "abc\r"));
  EXPECT_EQ(session_.finish(), 1);
  const std::string &bytes = session_.received();
  // The echo ends the answer's line; the report follows, and only then the line break of the
  // program's end (each line break as the terminal passes it on: CR CR LF).
  const std::string tail = "abc\r\n\r\r\nrun-time error F6101: READ(CON)\r\r\n\r\r\n\r\r\n";
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail) << visible(bytes);
}

TEST_F(Terminal, EndOfInputAtTheKeyboard) {
  ASSERT_TRUE(session_.answer(kDatePrompt, 1, "12/25/93\r"));
  // Ctrl-V Ctrl-Z types a literal Ctrl-Z: a line ending in it is the end of the input.
  ASSERT_TRUE(session_.answer(kTimePrompt, 1, "8:00 p\x16\x1a\r"));
  EXPECT_EQ(session_.finish(), 1);
  EXPECT_NE(session_.received().find("run-time error F6501: READ(CON)"), std::string::npos)
      << visible(session_.received());
}

TEST_F(Terminal, CtrlDIsTheEndOfInput) {
  ASSERT_TRUE(session_.answer(kDatePrompt, 1, "\x04"));
  EXPECT_EQ(session_.finish(), 1);
  EXPECT_NE(session_.received().find("run-time error F6501: READ(CON)"), std::string::npos);
}

TEST_F(Terminal, LineOf130CharactersIsAnAnswer) {
  ASSERT_TRUE(session_.answer(kDatePrompt, 1, std::string(130, '1') + "\r"));
  ASSERT_TRUE(session_.answer(kDatePrompt, 2, "\r"));
  EXPECT_EQ(session_.finish(), 0);
  EXPECT_NE(session_.received().find("Month, day, and year must be separated by /'s."),
            std::string::npos)
      << visible(session_.received());
  EXPECT_EQ(session_.received().find("run-time error"), std::string::npos);
}

TEST_F(Terminal, LineOf131CharactersIsRefused) {
  ASSERT_TRUE(session_.answer(kDatePrompt, 1, std::string(131, '1') + "\r"));
  EXPECT_EQ(session_.finish(), 1);
  EXPECT_NE(session_.received().find("run-time error F6407: READ(CON)"), std::string::npos);
}

} // namespace
} // namespace quorvex::e2e

namespace quorvex::e2e {
namespace {

// A tool reading a terminal writes each line's output before it waits for the next line.
TEST(ToolAtATerminal, EachLinesOutputBeforeTheNextIsTyped) {
  struct Case {
    const char *program;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> linesAndOutputs;
  };
  const std::vector<Case> cases = {
      {QUORVEX_DECODE_BINARY,
       {"--no-map"},
       {{"12/25/93 2019\n", "8:00 p.m.   60 min  channel 4 or 68"},
        {"12/25/93 2019\n", "8:00 p.m.   60 min  channel 4 or 68"}}},
      {QUORVEX_DECODE_BINARY,
       {"--no-map", "--tsv"},
       {{"12/25/93 2019\n", "20:00\t60\t4,68"}}},
      {QUORVEX_ENCODE_BINARY,
       {"--no-map"},
       {{"12/25/93 8:00pm 4 60\n", "channel   4    2019"},
        {"12/25/93 8:30pm 4 60\n", "8:30 p.m."}}},
      {QUORVEX_DECODE_BINARY,
       {"--no-map", "--table"},
       {{"date\tcode\n", "channels\tnote"}, {"12/25/93\t2019\n", "20:00\t60\t4,68"}}},
  };
  for (const Case &c : cases) {
    TemporaryFolder folder;
    TerminalSession session(folder.path(), c.program, c.arguments);
    if (!session.started())
      GTEST_SKIP() << "no pseudo-terminal can be had here";
    // The outputs are none of the typed text, which the terminal echoes; one shown again is
    // waited for once more.
    std::map<std::string, std::size_t> shown;
    for (const auto &[line, output] : c.linesAndOutputs) {
      session.type(line);
      EXPECT_TRUE(session.waitFor(output, ++shown[output]))
          << c.program << " after " << line << session.received();
    }
    session.type("\x04");
    EXPECT_EQ(session.finish(), 0) << session.received();
  }
}

} // namespace
} // namespace quorvex::e2e
