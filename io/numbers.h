// The digits of numbers, read and written: the one digit reader and the one integer formatter
// of every program.
#pragma once

#include <array>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// A whole number as the formatter writes it: its sign and its magnitude.
struct IntegerParts {
  bool negative = false;
  std::uint64_t magnitude = 0;
};

// The parts of value of any integer type. The magnitude is taken in an unsigned type, so that
// the most negative value needs no negation.
template <std::integral T> constexpr IntegerParts partsOf(T value) {
  if constexpr (std::is_signed_v<T>) {
    if (value < 0)
      return {true, 0U - static_cast<std::uint64_t>(value)};
  }
  return {false, static_cast<std::uint64_t>(value)};
}

// A number in decimal, its '-' included.
struct DecimalText {
  std::array<char, 21> chars; // the text is the last size of them; only they are set
  std::size_t size = 0;
  std::string_view view() const { return {chars.data() + chars.size() - size, size}; }
};

DecimalText decimalText(IntegerParts number);

// Fills the columns with a number in decimal, right-aligned after blanks, "-" before a
// negative one; with asterisks if it does not fit.
void writeIntegerField(IntegerParts number, std::span<char> columns);

// A number in decimal, as a text of its own.
std::string integerText(IntegerParts number);

template <std::integral T> void writeIntegerField(T value, std::span<char> columns) {
  writeIntegerField(partsOf(value), columns);
}
template <std::integral T> std::string integerText(T value) { return integerText(partsOf(value)); }

} // namespace quorvex
