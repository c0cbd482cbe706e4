// The end of the process: the one place that calls std::exit.
#pragma once

namespace quorvex {

// Ends the process with status. This function alone is in its file, so that a program that
// runs the others again and again (a fuzz target) can link its own in its place.
[[noreturn]] void exitProcess(int status);

} // namespace quorvex
