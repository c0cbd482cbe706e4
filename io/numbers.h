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
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace quorvex {

// Whether c is a decimal digit.
constexpr bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The value of each byte as a digit in any base up to 36, letters in either case standing for
// the digits above 9; 36 for a byte that is none. A table, as abseil's numbers.cc has it: one
// load a character, where the digit loop otherwise tests every byte that ends a number against
// three ranges.
inline constexpr std::array<std::uint8_t, 256> kDigitValues = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(36);
  for (std::uint8_t k = 0; k < 10; ++k)
    values[static_cast<std::size_t>('0' + k)] = k;
  for (std::uint8_t k = 0; k < 26; ++k) {
    values[static_cast<std::size_t>('a' + k)] = static_cast<std::uint8_t>(10 + k);
    values[static_cast<std::size_t>('A' + k)] = static_cast<std::uint8_t>(10 + k);
  }
  return values;
}();

// The value of c as a digit in any base up to 36; 36 when it is none.
constexpr std::uint32_t digitValue(char c) { return kDigitValues[static_cast<unsigned char>(c)]; }

// The one digit loop: takes the digits of base (2 to 36) at the head of text onto value, as
// long as value stays at most limit (at most 2^63, so that a digit more cannot wrap), the
// guard checked before the multiply (abseil's numbers.cc). Gives how many were taken: it
// stops at the first character that is no digit of the base, or at the digit that would take
// value past limit.
constexpr std::size_t takeDigits(std::string_view text, std::uint32_t base, std::uint64_t limit,
                                 std::uint64_t &value) {
  assert(base >= 2 && base <= 36 && limit <= std::uint64_t{1} << 63);
  std::size_t taken = 0;
  for (; taken < text.size(); ++taken) {
    const std::uint32_t digit = digitValue(text[taken]);
    if (digit >= base || value > limit / base || value * base + digit > limit)
      break;
    value = value * base + digit;
  }
  return taken;
}

// The decimal digits at the head of text: their number and how many there are. At most
// limit + 1 (limit at most 9) are read, so that a count past limit tells of too many, whose
// number is then not to be read.
struct DigitRun {
  std::int32_t value = 0;
  std::size_t count = 0;
};
constexpr DigitRun leadingDigits(std::string_view text, std::size_t limit) {
  assert(limit <= 9);
  std::uint64_t value = 0;
  const std::size_t count = takeDigits(text.substr(0, limit + 1), 10, 9'999'999'999, value);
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

// The whole number that text is, decimal digits and nothing else, up to 2,147,483,647 (with
// leading zeros if any); nothing otherwise.
inline std::optional<std::int32_t> readWholeNumber(std::string_view text) {
  std::uint64_t value = 0;
  if (text.empty() ||
      takeDigits(text, 10, std::numeric_limits<std::int32_t>::max(), value) != text.size())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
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
  std::copy_backward(columns.begin(), columns.begin() + static_cast<std::ptrdiff_t>(size),
                     columns.end());
  std::fill(columns.begin(), columns.end() - static_cast<std::ptrdiff_t>(size), ' ');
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
