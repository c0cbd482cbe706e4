// A console whose input and output are strings, for tests of what the program reads and shows.
#pragma once

#include "console/input.h"
#include "console/output.h"
#include "io/line_source.h"

#include <string>
#include <string_view>

namespace quorvex::testing_support {

inline std::string capturedOutput;
inline std::string consoleBytes; // the console's input, kept alive while it is read

inline void startMemoryConsole(std::string_view input, bool interactive) {
  capturedOutput.clear();
  consoleBytes = input;
  startConsoleOutput(OutputSink{-1, &capturedOutput}, OutputSink{2, nullptr}, interactive);
  startConsoleInput(memorySource(consoleBytes, "CON", interactive));
}

inline std::string finishConsole() {
  closeConsoleOutput();
  return capturedOutput;
}

} // namespace quorvex::testing_support
