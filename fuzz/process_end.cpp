// The fuzz targets' end of the process: one process runs the program again and again, so the
// end becomes an exception that the target catches.
#include "console/process_exit.h"
#include "fuzz_support.h"

namespace quorvex {

void exitProcess(int status) { throw fuzzing::ProcessEnd{status}; }

} // namespace quorvex
