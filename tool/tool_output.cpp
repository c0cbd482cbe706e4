// What the Unix tools write: a buffered standard output, message lines on the standard error,
// and the checks and reports that every tool makes the same way.
#include "tool/tool_output.h"

#include "io/descriptor_io.h"
#include "tool/messages.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace quorvex {

namespace {

bool writeOrReport(std::string_view program, std::string_view bytes) {
  if (writeAll(STDOUT_FILENO, bytes))
    return true;
  writeAll(STDERR_FILENO,
           messageLine(program, messageWith(Message::WriteError, {std::strerror(errno)})));
  return false;
}

} // namespace

namespace {

// "NAME: write error: REASON", once, for a write that failed since before.
void reportWriteFailure(const ToolOutput &output, bool failedBefore) {
  if (!output.buffer.failed || failedBefore)
    return;
  writeAll(STDERR_FILENO,
           messageLine(output.program, messageWith(Message::WriteError,
                                                   {std::strerror(output.buffer.writeError)})));
}

} // namespace

void startToolOutput(ToolOutput &output) {
  startOutputBuffer(output.buffer, OutputSink{STDOUT_FILENO, nullptr});
}

void putOutputAcrossFlushes(ToolOutput &output, std::string_view bytes) {
  const bool failedBefore = output.buffer.failed;
  putBytesAcrossFlushes(output.buffer, bytes);
  reportWriteFailure(output, failedBefore);
}

void flushOutput(ToolOutput &output) {
  const bool failedBefore = output.buffer.failed;
  flushOutputBuffer(output.buffer);
  reportWriteFailure(output, failedBefore);
}

std::string messageLine(std::string_view program, std::string_view message) {
  std::string line(program);
  line += ": ";
  line += message;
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

} // namespace quorvex
