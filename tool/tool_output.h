// What the Unix tools write: a buffered standard output, message lines on the standard error,
// and the checks and reports that every tool makes the same way.
#pragma once

#include "io/output_buffer.h"
#include "records/output_line.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace quorvex {

// The standard output of a tool. It is large: it lives in the run, on the heap.
struct ToolOutput {
  std::string_view program; // the tool's name, at the head of its messages
  OutputBuffer buffer{};    // once a write has failed, nothing more is written
};

// Starts the output afresh on the standard output.
void startToolOutput(ToolOutput &output);

// Whether a write of the output has failed (and was reported).
inline bool outputFailed(const ToolOutput &output) { return output.buffer.failed; }

// Adds bytes to the output, writing the buffer out whenever it is full; a failed write is
// reported once.
void putOutputAcrossFlushes(ToolOutput &output, std::string_view bytes);

// The same. Nearly always the bytes fit, and they are copied in at once, with no write that
// could fail.
inline void putOutput(ToolOutput &output, std::string_view bytes) {
  OutputBuffer &buffer = output.buffer;
  if (bytes.size() > buffer.bytes.size() - buffer.used)
    return putOutputAcrossFlushes(output, bytes);
  std::copy(bytes.begin(), bytes.end(), buffer.bytes.data() + buffer.used);
  buffer.used += bytes.size();
}

// The same for a line built in an OutputLine.
inline void putOutputLine(ToolOutput &output, const OutputLine &line) {
  putOutput(output, line.view());
}

// Writes out what is buffered; a failure is reported once, as "NAME: write error: REASON".
void flushOutput(ToolOutput &output);

// "NAME: " and a message, as one line for the standard error.
std::string messageLine(std::string_view program, std::string_view message);

// Writes a message line to the standard error, after everything written to the output
// before it.
void writeMessage(ToolOutput &output, std::string_view line);

// Writes text to the standard output at once (--help, --version); false after reporting that
// the write failed.
bool writeStandardOutput(std::string_view program, std::string_view text);

} // namespace quorvex
