// The fatal input-error report and the end of the program with exit status 1.
#include "console/fatal_error.h"

#include "console/output.h"
#include "console/process_exit.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

namespace quorvex {

int reportNumberOf(InputError error) {
  // Keyed by InputError, in its order: NumberOutOfRange, MalformedNumber, BaseOutOfRange,
  // LineTooLong, OpenRefused, WriteFailed, DeviceFailed, EndOfInput, RepeatCountTooSmall,
  // SecondRepeatMark, TextNotNumber.
  constexpr std::array kNumbers = {6100, 6101, 6303, 6407, 6414, 6422,
                                   6500, 6501, 6502, 6503, 6504};
  static_assert(kNumbers.size() == static_cast<std::size_t>(InputError::TextNotNumber) + 1);
  return kNumbers[static_cast<std::size_t>(error)];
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
