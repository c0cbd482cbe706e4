// Decimal digit arithmetic shared by the encoder stages.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace quorvex {

// 10 to the power n, for n from 0 to 9.
inline constexpr std::array<std::int32_t, 10> powersOfTen = {
    1, 10, 100, 1000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

constexpr std::int32_t powerOfTen(std::int32_t n) {
  assert(n >= 0 && n <= 9);
  return powersOfTen[static_cast<std::size_t>(n)];
}

// Number of decimal digits of a positive value: 1 for 1 to 9, 2 for 10 to 99, ...
// Counted by comparisons, not by dividing: every code is counted on its way in and out, and
// the divisions took about 120 instructions more a pass, a line or a row (docs/performance.md).
constexpr std::int32_t decimalDigitCount(std::int32_t value) {
  assert(value > 0);
  return value < 10           ? 1
         : value < 100        ? 2
         : value < 1000       ? 3
         : value < 10000      ? 4
         : value < 100000     ? 5
         : value < 1000000    ? 6
         : value < 10000000   ? 7
         : value < 100000000  ? 8
         : value < 1000000000 ? 9
                              : 10;
}

// The units, tens and hundreds digits of a value, all that the scramble and the check term
// read of one.
struct LowDigits {
  std::int32_t d1 = 0, d2 = 0, d3 = 0;
};

constexpr LowDigits lowDigitsOf(std::int32_t v) { return {v % 10, v / 10 % 10, v / 100 % 10}; }

// The value of low digits d.
constexpr std::int32_t valueOf(const LowDigits &d) { return 100 * d.d3 + 10 * d.d2 + d.d1; }

// The highest of n digits (n from 1 to 3).
constexpr std::int32_t leadingDigit(const LowDigits &d, std::int32_t n) {
  return n == 1 ? d.d1 : n == 2 ? d.d2 : d.d3;
}

// Remainder of value by divisor (divisor > 0), always in 0 to divisor - 1.
constexpr std::int32_t floorMod(std::int32_t value, std::int32_t divisor) {
  assert(divisor > 0);
  const std::int32_t remainder = value % divisor;
  return remainder < 0 ? remainder + divisor : remainder;
}

} // namespace quorvex
