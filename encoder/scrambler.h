// Second encoder stage: the top value's decimal digits scrambled with a key from day and year.
#pragma once

#include "encoder/digits.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace quorvex {

// Last decimal digits of the binomial coefficients C(y+1,1), C(y+2,2), C(y+3,3) of a year key y.
struct YearKeyDigits {
  std::int32_t c1 = 0;
  std::int32_t c2 = 0;
  std::int32_t c3 = 0;
};

struct ScrambledTop {
  std::int32_t value = 0;      // 1 to 999
  std::int32_t digitCount = 0; // 1 to 3, shared by the top value and its scrambled form
};

// (x - a) mod m, for a >= 0 and 0 <= x < m.
std::int32_t modularDifference(std::int32_t a, std::int32_t m, std::int32_t x);

// Units, tens and hundreds digit of a value.
struct DigitsOfValue {
  std::int32_t d1, d2, d3;
};

constexpr DigitsOfValue lowDigits(std::int32_t v) { return {v % 10, v / 10 % 10, v / 100 % 10}; }

// Year key (year mod 16) of a year, 0 to 15.
constexpr std::int32_t yearKey(std::int32_t year) { return floorMod(year, 16); }

// Key digits of the year keys 0 to 15, by their formula.
constexpr std::array<YearKeyDigits, 16> makeYearKeyDigitTable() {
  std::array<YearKeyDigits, 16> table{};
  for (std::int32_t y = 0; y < 16; ++y)
    table[static_cast<std::size_t>(y)] = {(y + 1) % 10, (y + 1) * (y + 2) / 2 % 10,
                                          (y + 1) * (y + 2) * (y + 3) / 6 % 10};
  return table;
}

inline constexpr std::array<YearKeyDigits, 16> yearKeyDigitTable = makeYearKeyDigitTable();

// Key digits of a year key 0 to 15.
constexpr YearKeyDigits yearKeyDigits(std::int32_t key) {
  assert(key >= 0 && key < 16);
  return yearKeyDigitTable[static_cast<std::size_t>(key)];
}

// Scrambles the n low digits of v (n from 1 to 3) with the key of day and year.
std::int32_t scrambleDigits(std::int32_t day, std::int32_t year, std::int32_t v, std::int32_t n);

// Undoes scrambleDigits; key is a year or a bare year key (reduced mod 16 here).
std::int32_t unscrambleDigits(std::int32_t day, std::int32_t key, std::int32_t w, std::int32_t n);

// The units digit of unscrambleDigits(day, key, w, n): the units column of its sums. The check
// term adds up to 32 such digits for each code; defined here, so that its loop can inline it.
constexpr std::int32_t unscrambledUnitsDigit(std::int32_t day, std::int32_t key, std::int32_t w,
                                             std::int32_t n) {
  assert(n >= 1 && n <= 3 && w >= 0 && day >= 0);
  const YearKeyDigits c = yearKeyDigits(yearKey(key));
  const DigitsOfValue e = lowDigits(w);
  if (n == 1)
    return (e.d1 + day * c.c1) % 10;
  if (n == 2)
    return (e.d1 + e.d2 * c.c1 + day * c.c2) % 10;
  return (e.d1 + e.d2 * c.c1 + e.d3 * c.c2 + day * c.c3) % 10;
}

// Scrambles a top value of 1 to 999 until the result has the top value's digit count.
ScrambledTop scrambleTopValue(std::int32_t topValue, std::int32_t day, std::int32_t year);

} // namespace quorvex
