// The fatal input-error report and the end of the program with exit status 1.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvex {

enum class InputError : std::int32_t {
  NumberOutOfRange = 6100,    // outside -2147483647 to 2147483647
  MalformedNumber = 6101,     // not a number: abc, 5abc, 1.5, 5-
  BaseOutOfRange = 6303,      // base#digits with a base below 2 or above 36
  LineTooLong = 6407,         // a keyboard line of more than 130 characters
  OpenRefused = 6414,         // CHANNEL.MAP exists but cannot be opened
  WriteFailed = 6422,         // the standard output took nothing
  DeviceFailed = 6500,        // the input device itself failed
  EndOfInput = 6501,          // no more input where an answer is needed
  RepeatCountTooSmall = 6502, // r*v with r below 1
  SecondRepeatMark = 6503,    // a second "*" in one value
  TextNotNumber = 6504,       // a quoted text or a parenthesised pair
};

// The statement that a report names for its number: OPEN for 6414, WRITE for 6422, READ for
// every other.
std::string_view statementOf(InputError number);

// Writes "run-time error F<number>: <statement>(<source>)" between line breaks to the error
// output, ends the console output and exits with status 1. What was shown comes first; if it
// cannot be written, the report is F6422 WRITE(CON) instead.
[[noreturn]] void fatalInputError(InputError number, std::string_view source);

} // namespace quorvex
