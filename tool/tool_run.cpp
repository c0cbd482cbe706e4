// The run of a tool: what it holds, its outline from the options to the exit status, its guard
// against a fault of its own, the opening of its inputs, and the reports of a record that
// failed and of a failed read.
#include "tool/tool_run.h"

#include "io/descriptor_io.h"
#include "io/numbers.h"
#include "records/field_quoting.h"
#include "tool/map_loading.h"
#include "tool/messages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {

namespace {

// "NAME: " and a message on the standard error, built without the heap, which may be what
// ran out.
void reportWithoutHeap(std::string_view program, Message message) noexcept {
  const std::string_view text = messageText(message);
  std::array<char, 128> line{};
  const std::size_t head = std::min(program.size(), line.size() - text.size() - 3);
  std::copy_n(program.data(), head, line.data());
  std::size_t at = head;
  line[at++] = ':';
  line[at++] = ' ';
  std::copy_n(text.data(), text.size(), line.data() + at);
  at += text.size();
  line[at++] = '\n';
  writeAll(STDERR_FILENO, {line.data(), at});
}

// Whether a file, as stat or fstat gave it, is a regular file that the standard output or the
// standard error writes: a tool that writes the one while it reads the other would read its
// own rows or messages back without end, or overwrite what it has yet to read.
bool isAnOutputFile(const struct stat &input) {
  if (!S_ISREG(input.st_mode))
    return false;
  for (const int output : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat written {};
    if (::fstat(output, &written) == 0 && input.st_dev == written.st_dev &&
        input.st_ino == written.st_ino)
      return true;
  }
  return false;
}

// The same for the file that fd reads.
bool readsAnOutputFile(int fd) {
  struct stat input {};
  return ::fstat(fd, &input) == 0 && isAnOutputFile(input);
}

void reportInputProblem(std::string_view program, std::string_view shownName,
                        std::string_view problem) {
  writeAll(STDERR_FILENO,
           messageLine(program, messageWith(Message::FileProblem, {shownName, problem})));
}

void flushBeforeWait(void *output) { flushOutput(*static_cast<ToolOutput *>(output)); }

// Refuses each input among operands ("-" the standard input, none the standard input alone)
// that is the output's or the error output's file; false when any is.
bool inputsAreNotOutputs(std::string_view program, std::span<const std::string_view> operands) {
  bool none = true;
  const auto check = [&](std::optional<std::string_view> path) {
    struct stat input {};
    const bool found =
        path ? ::stat(std::string(*path).c_str(), &input) == 0 : ::fstat(STDIN_FILENO, &input) == 0;
    if (!found || !isAnOutputFile(input))
      return;
    none = false;
    reportInputProblem(program,
                       path ? quoteName(std::string(*path))
                            : std::string(messageText(Message::StandardInput)),
                       messageText(Message::InputIsOutput));
  };
  if (operands.empty())
    check(std::nullopt);
  for (const std::string_view operand : operands)
    check(operand == "-" ? std::nullopt : std::optional(operand));
  return none;
}

// The line source of an input's descriptor, whose lines a lone carriage return ends too. A
// terminal sees the output of every line typed before it is asked for the next one.
LineSource inputSource(int fd, std::string_view name, ToolRun &run) {
  LineSource source = fileSource(fd, name, false, run.buffer);
  source.crEndsLine = true;
  if (::isatty(fd) == 1) {
    source.beforeRefill = flushBeforeWait;
    source.refillContext = &run.output;
  }
  return source;
}

// What the messages call the input of a FILE operand: its path, or the standard input for "-".
std::string_view inputName(std::string_view operand) {
  return operand == "-" ? messageText(Message::StandardInput) : operand;
}

} // namespace

int runTool(std::string_view program, const std::function<int()> &work) noexcept {
  treatFileSizeLimitAsWriteError();
  try {
    return work();
  } catch (const std::bad_alloc &) {
    reportWithoutHeap(program, Message::OutOfMemory);
    return 1;
  } catch (...) {
    reportWithoutHeap(program, Message::InternalError);
    return 1;
  }
}

int runToolOutline(ToolRun &run, const ToolTexts &texts, bool readsInputs,
                   const std::function<int()> &work) {
  const ToolOptions &options = run.options;
  if (const std::optional<int> status =
          answerBeforeWork(texts, options.help, options.version, options.usageError))
    return *status;
  // A file opened now would take the closed descriptor, and be taken for the output.
  if (::fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
    writeAll(STDERR_FILENO, messageLine(texts.name, messageText(Message::OutputClosed)));
    return 1;
  }
  const std::optional<ChannelMap> map =
      loadChosenMap(texts.name, options.map, options.mapPath, run.buffer);
  if (!map)
    return 1;
  run.map = *map;
  run.output.program = texts.name;
  // Before a byte is written: rows written to an input would overwrite it, or be read back.
  if (readsInputs && !inputsAreNotOutputs(texts.name, options.operands))
    return 1;
  startToolOutput(run.output);
  const int status = work();
  flushOutput(run.output);
  return status != 0 || run.anyFailed || outputFailed(run.output) ? 1 : 0;
}

int openInput(std::string_view program, std::optional<std::string_view> path) {
  if (!path || *path == "-") {
    if (!readsAnOutputFile(STDIN_FILENO))
      return STDIN_FILENO;
    reportInputProblem(program, messageText(Message::StandardInput),
                       messageText(Message::InputIsOutput));
    return -1;
  }
  const std::string file(*path);
  const std::string shown = quoteName(file);
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    reportInputProblem(program, shown, std::strerror(errno));
    return -1;
  }
  if (readsAnOutputFile(fd)) {
    ::close(fd);
    reportInputProblem(program, shown, messageText(Message::InputIsOutput));
    return -1;
  }
  return fd;
}

void readEachInput(ToolRun &run, const std::function<void(LineSource &source)> &read) {
  const auto readOne = [&](std::optional<std::string_view> path) {
    const int fd = openInput(run.output.program, path);
    if (fd < 0) {
      run.anyFailed = true;
      return;
    }
    LineSource source =
        inputSource(fd, path ? inputName(*path) : messageText(Message::StandardInput), run);
    run.input = path ? source.name : std::string_view{};
    read(source);
    if (fd != STDIN_FILENO)
      ::close(fd);
  };
  const std::span<const std::string_view> operands = run.options.operands;
  if (operands.empty())
    readOne(std::nullopt);
  for (const std::string_view operand : operands)
    readOne(operand);
}

bool operandsAreARecord(const ToolOptions &options) {
  return !options.table && !options.lines && !options.operands.empty();
}

void readOperandsOrInputs(ToolRun &run,
                          const std::function<void(std::span<const std::string_view>)> &readRecord,
                          const std::function<void(LineSource &source)> &readInput) {
  if (operandsAreARecord(run.options))
    readRecord(run.options.operands);
  else
    readEachInput(run, readInput);
}

void reportLineFailure(ToolOutput &output, std::size_t lineNumber, std::string_view what,
                       std::string_view quotedField, std::string_view input) {
  // A whole input refused (a workbook, UTF-16) quotes no field.
  std::string message = quotedField.empty()
                            ? std::string(what)
                            : messageWith(Message::FieldFailure, {what, quotedField});
  if (lineNumber > 0)
    message = messageWith(Message::OnLine, {integerText(lineNumber), message});
  if (!input.empty())
    message = messageWith(Message::FileProblem, {input, message});
  writeMessage(output, messageLine(output.program, message));
}

bool reportReadFailure(ToolOutput &output, const LineSource &source) {
  if (!source.failure)
    return false;
  const std::string what = source.readError != 0 ? messageWith(Message::ReadErrorBecause,
                                                               {std::strerror(source.readError)})
                                                 : std::string(messageText(Message::ReadError));
  writeMessage(output,
               messageLine(output.program, messageWith(Message::FileProblem, {source.name, what})));
  return true;
}

std::string describeOpening(const RegularFile &opening) {
  switch (opening.problem) {
  case OpenProblem::None:
    return {};
  case OpenProblem::SystemError:
    return std::strerror(opening.error);
  case OpenProblem::NotRegularFile:
    return std::string(messageText(Message::NotRegularFile));
  case OpenProblem::DanglingLink:
    return std::string(messageText(Message::DanglingLink));
  }
  return {};
}

} // namespace quorvex
