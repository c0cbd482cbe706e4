// What the Unix tools write: a buffered standard output, message lines on the standard error,
// and the checks and reports that every tool makes the same way.
#include "tool/tool_output.h"

#include "io/descriptor_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {

namespace {

bool writeOrReport(std::string_view program, std::string_view bytes) {
  if (writeAll(STDOUT_FILENO, bytes))
    return true;
  writeAll(STDERR_FILENO, messageLine(program, {"write error: ", std::strerror(errno)}));
  return false;
}

} // namespace

namespace {

// "NAME: write error: REASON", once, for a write that failed since before.
void reportWriteFailure(const ToolOutput &output, bool failedBefore) {
  if (!output.buffer.failed || failedBefore)
    return;
  writeAll(STDERR_FILENO,
           messageLine(output.program, {"write error: ", std::strerror(output.buffer.writeError)}));
}

} // namespace

void startToolOutput(ToolOutput &output) {
  startOutputBuffer(output.buffer, OutputSink{STDOUT_FILENO, nullptr});
}

void putOutput(ToolOutput &output, std::string_view bytes) {
  const bool failedBefore = output.buffer.failed;
  putBytes(output.buffer, bytes);
  reportWriteFailure(output, failedBefore);
}

void flushOutput(ToolOutput &output) {
  const bool failedBefore = output.buffer.failed;
  flushOutputBuffer(output.buffer);
  reportWriteFailure(output, failedBefore);
}

std::string messageLine(std::string_view program, std::initializer_list<std::string_view> pieces) {
  std::string line(program);
  line += ": ";
  for (const std::string_view piece : pieces)
    line += piece;
  line += '\n';
  return line;
}

void writeMessage(ToolOutput &output, std::string_view line) {
  flushOutput(output);
  writeAll(STDERR_FILENO, line);
}

bool writeStandardOutput(std::string_view program, std::string_view text) {
  return writeOrReport(program, text);
}

bool readsTheOutputFile(int fd) {
  struct stat input {};
  struct stat output {};
  return ::fstat(fd, &input) == 0 && ::fstat(STDOUT_FILENO, &output) == 0 &&
         S_ISREG(input.st_mode) && input.st_dev == output.st_dev && input.st_ino == output.st_ino;
}

namespace {

void reportWithoutHeap(std::string_view program, std::string_view tail) noexcept {
  std::array<char, 128> line{};
  const std::size_t head = std::min(program.size(), line.size() - tail.size());
  std::copy_n(program.data(), head, line.data());
  std::copy_n(tail.data(), tail.size(), line.data() + head);
  writeAll(STDERR_FILENO, {line.data(), head + tail.size()});
}

} // namespace

void reportOutOfMemory(std::string_view program) noexcept {
  reportWithoutHeap(program, ": out of memory\n");
}

void reportInternalError(std::string_view program) noexcept {
  reportWithoutHeap(program, ": internal error\n");
}

int runTool(std::string_view program, int (*work)(std::span<const char *const> arguments),
            std::span<const char *const> arguments) noexcept {
  treatFileSizeLimitAsWriteError();
  try {
    return work(arguments);
  } catch (const std::bad_alloc &) {
    reportOutOfMemory(program);
    return 1;
  } catch (...) {
    reportInternalError(program);
    return 1;
  }
}

} // namespace quorvex
