// The digits of numbers, read and written: the one digit reader and the one integer formatter
// of every program.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace quorvex {

// Whether c is a decimal digit.
constexpr bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The digits at the head of text: their number and how many there are. At most limit + 1
// (limit at most 9) are read, so that a count past limit tells of too many, whose number is
// then not to be read. Inline, as every field of every record is read through it.
struct DigitRun {
  std::int32_t value = 0;
  std::size_t count = 0;
};
inline DigitRun leadingDigits(std::string_view text, std::size_t limit) {
  assert(limit <= 9);
  std::uint32_t value = 0; // ten digits wrap round, and their count refuses them
  std::size_t count = 0;
  while (count < text.size() && count <= limit && isDecimalDigit(text[count]))
    value = 10 * value + static_cast<std::uint32_t>(text[count++] - '0');
  return {static_cast<std::int32_t>(value), count};
}

// The number in text, which must be minDigits to maxDigits (at most 9) decimal digits and
// nothing else; nothing otherwise.
inline std::optional<std::int32_t> readDigits(std::string_view text, std::size_t minDigits,
                                              std::size_t maxDigits) {
  const DigitRun run = leadingDigits(text, maxDigits);
  if (run.count != text.size() || run.count < minDigits || run.count > maxDigits)
    return std::nullopt;
  return run.value;
}

// The one integer formatter: value in decimal, '-' first when it is negative, at the head of
// room, as the library's to_chars writes it; how many characters that took, or nothing when
// room is too small for it.
template <std::integral T> std::optional<std::size_t> writeDecimal(T value, std::span<char> room) {
  const std::to_chars_result written = std::to_chars(room.data(), room.data() + room.size(), value);
  if (written.ec != std::errc{})
    return std::nullopt;
  return static_cast<std::size_t>(written.ptr - room.data());
}

// Moves the first size characters of columns to their end, blanks before them.
inline void alignRight(std::span<char> columns, std::size_t size) {
  assert(size <= columns.size());
  std::size_t to = columns.size();
  for (std::size_t from = size; from > 0;)
    columns[--to] = columns[--from];
  while (to > 0)
    columns[--to] = ' ';
}

// Fills the columns with a number in decimal, right-aligned after blanks, "-" before a
// negative one; with asterisks if it does not fit.
template <std::integral T> void writeIntegerField(T value, std::span<char> columns) {
  if (const std::optional<std::size_t> size = writeDecimal(value, columns))
    alignRight(columns, *size);
  else
    std::fill(columns.begin(), columns.end(), '*');
}

// A number in decimal, its '-' included.
struct DecimalText {
  std::array<char, 20> chars; // the text is the first size of them; only they are set
  std::size_t size = 0;
  std::string_view view() const { return {chars.data(), size}; }
};

// Every 64-bit integer fits: 19 digits and a sign, or 20 digits.
template <std::integral T> DecimalText decimalText(T value) {
  static_assert(sizeof(T) <= 8);
  DecimalText text;
  text.size = writeDecimal(value, text.chars).value_or(0);
  return text;
}

// A number in decimal, as a text of its own.
template <std::integral T> std::string integerText(T value) {
  return std::string(decimalText(value).view());
}

} // namespace quorvex
