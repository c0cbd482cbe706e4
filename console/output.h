// The console writer: records with their line discipline, buffered output, the read hooks and
// the program-end step.
#pragma once

#include "console/texts.h"
#include "io/output_buffer.h"

#include <cstdint>
#include <string_view>

namespace quorvex {

// Starts the writer afresh: both line flags clear and nothing buffered. Texts go to sink, the
// fatal report to errors. interactive tells that the standard input and output are one
// console's keyboard and screen, which the read hooks need.
void startConsoleOutput(OutputSink sink, OutputSink errors, bool interactive);

void printText(TextName name);
void printText(TextName name, std::int32_t value);
void printText(TextName name, std::string_view characters);

void printStopLine();

// Called by every console read before it waits and after it has its line.
void beforeRead();
void afterRead();

// Writes out what is buffered. A write that fails ends the program with the WRITE report.
void flushConsoleOutput();

// Writes out what is buffered without reporting a failure; false if the write failed.
bool flushConsoleOutputQuietly();

// Writes the fatal report to the error output.
void writeFatalReport(std::string_view report);

// The program-end step: closes an open line, then writes out everything; a failure is
// reported.
void closeConsoleOutput();

// The same step without reporting a failure, for a program that is ending with a report.
void closeConsoleOutputQuietly();

} // namespace quorvex
