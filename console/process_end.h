// The end of the process with an exit status.
#pragma once

namespace quorvex {

#ifdef QUORVEX_FUZZING
// Thrown in place of exiting in fuzzing builds, where one process runs the program again and
// again.
struct ProcessEnd {
  int status;
};
#endif

[[noreturn]] void endProcess(int status);

} // namespace quorvex
