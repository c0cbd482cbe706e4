// Start-up of the console: the standard input and output, and whether they are a terminal.
#pragma once

namespace quorvex {

// Tests once whether the standard input and output are terminals and starts the console's
// reader and writer on them.
void startConsole();

} // namespace quorvex
