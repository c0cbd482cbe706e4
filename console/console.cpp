// Start-up of the console: the standard input and output, and whether they are a terminal.
#include "console/console.h"

#include "console/input.h"
#include "console/output.h"

#include <csignal>

#include <unistd.h>

namespace quorvex {

void startConsole() {
  // A file-size limit on the output is a failed write like a full disk, reported as such,
  // not the end of the process.
  static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
  const bool keyboard = ::isatty(STDIN_FILENO) == 1;
  const bool screen = ::isatty(STDOUT_FILENO) == 1;
  startConsoleOutput(ByteSink{STDOUT_FILENO, nullptr}, ByteSink{STDERR_FILENO, nullptr},
                     keyboard && screen);
  static SourceBuffer buffer;
  startConsoleInput(fileSource(STDIN_FILENO, "CON", keyboard, buffer));
}

} // namespace quorvex
