// The errors that end a reading, by the numbers of quorvex's fatal reports, which the tools
// word in their own messages.
#pragma once

#include <cstdint>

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

} // namespace quorvex
