// The fatal input-error report and the end of the program with exit status 1.
#pragma once

#include "io/input_error.h"

#include <string_view>

namespace quorvex {

// What the reports call the keyboard and the screen.
inline constexpr std::string_view kConsoleName = "CON";

// The number of the fatal report of an error: F6100 to F6504.
int reportNumberOf(InputError error);

// The statement that a report names for its number: OPEN for 6414, WRITE for 6422, READ for
// every other.
std::string_view statementOf(InputError number);

// Writes "run-time error F<number>: <statement>(<source>)" between line breaks to the error
// output, ends the console output and exits with status 1. What was shown comes first; if it
// cannot be written, the report is F6422 WRITE(CON) instead.
[[noreturn]] void fatalInputError(InputError number, std::string_view source);

} // namespace quorvex
