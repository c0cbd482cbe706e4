// The fatal input-error report and the end of the program with exit status 1.
#include "console/fatal_error.h"

#include "console/output.h"

#include <cstdlib>
#include <string>

namespace quorvex {

void fatalInputError(InputError number, std::string_view statement, std::string_view source) {
  // What was shown comes before the report; if it cannot be written, that is what is reported.
  if (!writeOutConsoleOutput()) {
    number = InputError::WriteFailed;
    statement = "WRITE";
    source = "CON";
  }
  std::string report = "\r\nrun-time error F";
  report += std::to_string(static_cast<std::int32_t>(number));
  report += ": ";
  report += statement;
  report += '(';
  report += source;
  report += ")\r\n\r\n";
  writeFatalReport(report);
  endConsoleOutput();
#ifdef QUORVEX_FUZZING
  throw ProcessEnd{1};
#else
  std::exit(1);
#endif
}

} // namespace quorvex
