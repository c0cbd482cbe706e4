// The errors that end a reading. Each program words them in its own way: quorvex as the
// numbered fatal reports of its screen, the tools in their messages.
#pragma once

#include <cstdint>

namespace quorvex {

enum class InputError : std::uint8_t {
  NumberOutOfRange,    // outside -2147483647 to 2147483647
  MalformedNumber,     // not a number: abc, 5abc, 1.5, 5-
  BaseOutOfRange,      // base#digits with a base below 2 or above 36
  LineTooLong,         // a keyboard line of more than 130 characters
  OpenRefused,         // a file exists but cannot be opened
  WriteFailed,         // the standard output took nothing
  DeviceFailed,        // the input device itself failed
  EndOfInput,          // no more input where an answer is needed
  RepeatCountTooSmall, // r*v with r below 1
  SecondRepeatMark,    // a second "*" in one value
  TextNotNumber,       // a quoted text or a parenthesised pair
};

} // namespace quorvex
