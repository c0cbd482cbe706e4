// The console writer: records with their line discipline, buffered output, the read hooks and
// the program-end step.
#pragma once

#include "console/texts.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex {

// Where the writer's bytes go: a file descriptor, or (for tests) a string in memory.
struct ByteSink {
  int fd = 1;
  std::string *memory = nullptr;
};

// Starts the writer afresh: both line flags clear and nothing buffered. Texts go to sink, the
// fatal report to errors. interactive tells that the standard input and output are one
// console's keyboard and screen, which the read hooks need.
void startConsoleOutput(ByteSink sink, ByteSink errors, bool interactive);

void printText(TextName name);
void printText(TextName name, std::int32_t value);
void printText(TextName name, std::string_view characters);

void printStopLine();

// Called by every console read before it waits and after it has its line.
void beforeRead();
void afterRead();

// Writes out what is buffered. A write that takes nothing ends the program with the WRITE
// report, unless the program is already ending with a report.
void flushConsoleOutput();

// Writes the fatal report to the error output. From then on the program is ending, and a
// write that fails is not reported again.
void writeFatalReport(std::string_view report);
bool fatalReportWritten();

// The program-end step: closes an open line, then writes out everything.
void closeConsoleOutput();

// Writes all bytes to fd, going on after partial writes; false if a write took nothing.
bool writeAll(int fd, std::string_view bytes);

} // namespace quorvex
