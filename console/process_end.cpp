// The end of the process with an exit status.
#include "console/process_end.h"

#include <cstdlib>

namespace quorvex {

void endProcess(int status) {
#ifdef QUORVEX_FUZZING
  throw ProcessEnd{status};
#else
  std::exit(status);
#endif
}

} // namespace quorvex
