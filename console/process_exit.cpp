// The end of the process: the one place that calls std::exit.
#include "console/process_exit.h"

#include <cstdlib>

namespace quorvex {

void exitProcess(int status) { std::exit(status); }

} // namespace quorvex
