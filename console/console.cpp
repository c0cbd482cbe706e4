// Start-up of the console: the standard input and output, and whether they are a terminal.
#include "console/console.h"

#include "console/fatal_error.h"
#include "console/input.h"
#include "console/output.h"
#include "io/descriptor_io.h"

#include <unistd.h>

namespace quorvex {

void startConsole() {
  treatFileSizeLimitAsWriteError();
  const bool keyboard = ::isatty(STDIN_FILENO) == 1;
  const bool screen = ::isatty(STDOUT_FILENO) == 1;
  startConsoleOutput(OutputSink{STDOUT_FILENO, nullptr}, OutputSink{STDERR_FILENO, nullptr},
                     keyboard && screen);
  startConsoleInputOn(STDIN_FILENO, keyboard);
}

} // namespace quorvex
