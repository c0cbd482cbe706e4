// The digits of numbers, read and written: the one digit reader and the one integer formatter
// of every program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvex {

// Whether c is a decimal digit.
constexpr bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The number in text, which must be minDigits to maxDigits (at most 9) decimal digits and
// nothing else; nothing otherwise.
std::optional<std::int32_t> readDigits(std::string_view text, std::size_t minDigits,
                                       std::size_t maxDigits);

// How many characters value takes in decimal, its '-' included.
std::size_t integerColumns(std::int64_t value);

// Fills the columns with value in decimal, right-aligned after blanks, "-" before a negative
// one; with asterisks if it does not fit.
void writeIntegerField(std::int64_t value, std::span<char> columns);

// value in decimal, as a text of its own.
std::string integerText(std::int64_t value);

} // namespace quorvex
