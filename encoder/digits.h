// Decimal digit arithmetic shared by the encoder stages.
#pragma once

#include <cassert>
#include <cstdint>

namespace quorvex {

// 10 to the power n, for n from 0 to 9.
constexpr std::int32_t powerOfTen(std::int32_t n) {
  assert(n >= 0 && n <= 9);
  std::int32_t power = 1;
  for (std::int32_t i = 0; i < n; ++i)
    power *= 10;
  return power;
}

// Number of decimal digits of a positive value: 1 for 1 to 9, 2 for 10 to 99, ...
constexpr std::int32_t decimalDigitCount(std::int32_t value) {
  assert(value > 0);
  std::int32_t count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

// Remainder of value by divisor (divisor > 0), always in 0 to divisor - 1.
constexpr std::int32_t floorMod(std::int32_t value, std::int32_t divisor) {
  assert(divisor > 0);
  const std::int32_t remainder = value % divisor;
  return remainder < 0 ? remainder + divisor : remainder;
}

} // namespace quorvex
