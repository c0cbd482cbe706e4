// Second encoder stage: the top value's decimal digits scrambled with a key from day and year.
#include "encoder/scrambler.h"

#include "encoder/digits.h"

#include <cassert>
#include <cstddef>

namespace quorvex {

YearKeyDigits keyDigitsOf(std::int32_t year) {
  const auto y = static_cast<std::size_t>(yearKey(year));
  return {kKeyDigits.c1[y], kKeyDigits.c2[y], kKeyDigits.c3[y]};
}

std::int32_t modularDifference(std::int32_t a, std::int32_t m, std::int32_t x) {
  assert(a >= 0 && m > 0 && x >= 0 && x < m);
  const std::int32_t r = a % m;
  return x >= r ? x - r : m - (r - x);
}

LowDigits scrambleLowDigits(std::int32_t day, const YearKeyDigits &c, const LowDigits &d,
                            std::int32_t n) {
  assert(n >= 1 && n <= 3 && day >= 0);
  // The output digits from the highest down, each solving for the next digit of the value.
  const std::int32_t x1 = modularDifference(day * c.c1, 10, leadingDigit(d, n));
  if (n == 1)
    return {x1, 0, 0};
  const std::int32_t x2 = modularDifference(x1 * c.c1 + day * c.c2, 10, n == 2 ? d.d1 : d.d2);
  if (n == 2)
    return {x2, x1, 0};
  const std::int32_t x3 = modularDifference(x1 * c.c2 + x2 * c.c1 + day * c.c3, 10, d.d1);
  return {x3, x2, x1};
}

std::int32_t scrambleDigits(std::int32_t day, std::int32_t year, std::int32_t v, std::int32_t n) {
  assert(v >= 0);
  return valueOf(scrambleLowDigits(day, keyDigitsOf(year), lowDigitsOf(v), n));
}

LowDigits unscrambleLowDigits(std::int32_t day, const YearKeyDigits &c, const LowDigits &e,
                              std::int32_t n) {
  assert(n >= 1 && n <= 3 && day >= 0);
  if (n == 1)
    return {(e.d1 + day * c.c1) % 10, 0, 0};
  if (n == 2)
    return {(e.d1 + e.d2 * c.c1 + day * c.c2) % 10, (e.d2 + day * c.c1) % 10, 0};
  return {(e.d1 + e.d2 * c.c1 + e.d3 * c.c2 + day * c.c3) % 10,
          (e.d2 + e.d3 * c.c1 + day * c.c2) % 10, (e.d3 + day * c.c1) % 10};
}

std::int32_t unscrambleDigits(std::int32_t day, std::int32_t key, std::int32_t w, std::int32_t n) {
  assert(w >= 0);
  return valueOf(unscrambleLowDigits(day, keyDigitsOf(key), lowDigitsOf(w), n));
}

ScrambledTop scrambleTopValue(std::int32_t topValue, std::int32_t day, std::int32_t year) {
  assert(topValue >= 1 && topValue <= 999);
  const std::int32_t digitCount = decimalDigitCount(topValue);
  // The scramble is a permutation of the n-digit values, so walking its cycle from the top
  // value reaches a value without a leading zero; it takes one or two steps.
  std::int32_t v = topValue;
  do
    v = scrambleDigits(day, year, v, digitCount);
  while (v < powerOfTen(digitCount - 1));
  return {v, digitCount};
}

} // namespace quorvex
