// The fatal input-error report and the end of the program with exit status 1.
#include "console/fatal_error.h"

#include "console/output.h"

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace quorvex {

void fatalInputError(InputError number, std::string_view statement, std::string_view source) {
  // Set once the report is written: a write failure while the program ends after it must not
  // bring a second report.
  static bool reported = false;
  if (reported)
    std::exit(1);
  flushConsoleOutput(); // what was shown comes first; a failure here is reported instead
  reported = true;
  std::string report = "\r\nrun-time error F";
  report += std::to_string(static_cast<std::int32_t>(number));
  report += ": ";
  report += statement;
  report += '(';
  report += source;
  report += ")\r\n\r\n";
  writeAll(STDERR_FILENO, report);
  closeConsoleOutput();
  std::exit(1);
}

} // namespace quorvex
