// The fatal input-error report and the end of the program with exit status 1.
#include "console/fatal_error.h"

#include "console/output.h"
#include "console/process_exit.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace quorvex {

int reportNumberOf(InputError error) {
  switch (error) {
  case InputError::NumberOutOfRange:
    return 6100;
  case InputError::MalformedNumber:
    return 6101;
  case InputError::BaseOutOfRange:
    return 6303;
  case InputError::LineTooLong:
    return 6407;
  case InputError::OpenRefused:
    return 6414;
  case InputError::WriteFailed:
    return 6422;
  case InputError::DeviceFailed:
    return 6500;
  case InputError::EndOfInput:
    return 6501;
  case InputError::RepeatCountTooSmall:
    return 6502;
  case InputError::SecondRepeatMark:
    return 6503;
  case InputError::TextNotNumber:
    return 6504;
  }
  return 6500;
}

std::string_view statementOf(InputError number) {
  switch (number) {
  case InputError::OpenRefused:
    return "OPEN";
  case InputError::WriteFailed:
    return "WRITE";
  default:
    return "READ";
  }
}

void fatalInputError(InputError number, std::string_view source) {
  if (!flushConsoleOutputQuietly()) {
    number = InputError::WriteFailed;
    source = kConsoleName;
  }
  // Built without the heap, which may be what ran out.
  std::array<char, 64> report{};
  const std::string_view statement = statementOf(number);
  const int length =
      std::snprintf(report.data(), report.size(), "\r\nrun-time error F%d: %.*s(%.*s)\r\n\r\n",
                    reportNumberOf(number), static_cast<int>(statement.size()), statement.data(),
                    static_cast<int>(source.size()), source.data());
  writeFatalReport({report.data(), static_cast<std::size_t>(std::clamp(length, 0, 63))});
  closeConsoleOutputQuietly();
  exitProcess(1);
}

} // namespace quorvex
