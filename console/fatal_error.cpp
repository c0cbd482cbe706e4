// The fatal input-error report and the end of the program with exit status 1.
#include "console/fatal_error.h"

#include "console/output.h"
#include "console/process_end.h"

#include <string>

namespace quorvex {

void fatalInputError(InputError number, std::string_view statement, std::string_view source) {
  // A write that fails while the program ends after its report brings no second report.
  if (fatalReportWritten())
    endProcess(1);
  flushConsoleOutput(); // what was shown comes first; a failure here is reported instead
  std::string report = "\r\nrun-time error F";
  report += std::to_string(static_cast<std::int32_t>(number));
  report += ": ";
  report += statement;
  report += '(';
  report += source;
  report += ")\r\n\r\n";
  writeFatalReport(report);
  closeConsoleOutput();
  endProcess(1);
}

} // namespace quorvex
