// Second encoder stage: the top value's decimal digits scrambled with a key from day and year.
#include "encoder/scrambler.h"

#include "encoder/digits.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace quorvex {

namespace {

constexpr std::array<YearKeyDigits, 16> makeKeyDigitTable() {
  std::array<YearKeyDigits, 16> table{};
  for (std::int32_t y = 0; y < 16; ++y) {
    table[static_cast<std::size_t>(y)] = {(y + 1) % 10, (y + 1) * (y + 2) / 2 % 10,
                                          (y + 1) * (y + 2) * (y + 3) / 6 % 10};
  }
  return table;
}

constexpr std::array<YearKeyDigits, 16> kKeyDigits = makeKeyDigitTable();
static_assert(kKeyDigits[1].c1 == 2 && kKeyDigits[1].c2 == 3 && kKeyDigits[1].c3 == 4);
static_assert(kKeyDigits[15].c1 == 6 && kKeyDigits[15].c2 == 6 && kKeyDigits[15].c3 == 6);

// For weights a, b, c (0 to 9) at index 100a + 10b + c: (a c1 + b c2 + c c3) mod 10 for the key
// digits of every year key.
constexpr std::array<std::array<std::int8_t, 16>, 1000> makeKeyTermTable() {
  std::array<std::array<std::int8_t, 16>, 1000> table{};
  for (std::size_t w = 0; w < 1000; ++w) {
    const auto a = static_cast<std::int32_t>(w / 100), b = static_cast<std::int32_t>(w / 10 % 10),
               c = static_cast<std::int32_t>(w % 10);
    for (std::size_t j = 0; j < 16; ++j)
      table[w][j] = static_cast<std::int8_t>(
          (a * kKeyDigits[j].c1 + b * kKeyDigits[j].c2 + c * kKeyDigits[j].c3) % 10);
  }
  return table;
}

constexpr std::array<std::array<std::int8_t, 16>, 1000> kKeyTerms = makeKeyTermTable();

struct Digits {
  std::int32_t units, tens, hundreds;
};

Digits lowDigits(std::int32_t v) { return {v % 10, v / 10 % 10, v / 100 % 10}; }

} // namespace

std::int32_t yearKey(std::int32_t year) { return floorMod(year, 16); }

YearKeyDigits yearKeyDigits(std::int32_t key) {
  assert(key >= 0 && key < 16);
  return kKeyDigits[static_cast<std::size_t>(key)];
}

std::int32_t scrambleDigits(std::int32_t day, std::int32_t year, std::int32_t v, std::int32_t n) {
  assert(n >= 1 && n <= 3 && v >= 0);
  const YearKeyDigits key = yearKeyDigits(yearKey(year));
  const Digits d = lowDigits(v);
  const std::int32_t top = n == 1 ? d.units : n == 2 ? d.tens : d.hundreds;
  const std::int32_t x1 = modularDifference(day * key.c1, 10, top);
  if (n == 1)
    return x1;
  const std::int32_t x2 =
      modularDifference(x1 * key.c1 + day * key.c2, 10, n == 2 ? d.units : d.tens);
  if (n == 2)
    return 10 * x1 + x2;
  const std::int32_t x3 = modularDifference(x1 * key.c2 + x2 * key.c1 + day * key.c3, 10, d.units);
  return 100 * x1 + 10 * x2 + x3;
}

std::int32_t unscrambleDigits(std::int32_t day, std::int32_t key, std::int32_t w, std::int32_t n) {
  assert(n >= 1 && n <= 3 && w >= 0 && day >= 0);
  const YearKeyDigits c = yearKeyDigits(yearKey(key));
  const Digits e = lowDigits(w);
  if (n == 1)
    return (e.units + day * c.c1) % 10;
  if (n == 2)
    return 10 * ((e.tens + day * c.c1) % 10) + (e.units + e.tens * c.c1 + day * c.c2) % 10;
  return 100 * ((e.hundreds + day * c.c1) % 10) +
         10 * ((e.tens + e.hundreds * c.c1 + day * c.c2) % 10) +
         (e.units + e.tens * c.c1 + e.hundreds * c.c2 + day * c.c3) % 10;
}

std::int32_t sumUnscrambledUnitsDigits(std::int32_t day, std::int32_t lastKey, std::int32_t w,
                                       std::int32_t n) {
  assert(n >= 1 && n <= 3 && w >= 0 && day >= 0 && lastKey >= 0 && lastKey < 16);
  const Digits e = lowDigits(w);
  // The units digit of an unscrambled value is the units digit of w plus the key digits
  // weighted by the higher digits of w, the top one by the day.
  const std::int32_t dayDigit = day % 10;
  const std::int32_t weight1 = n == 1 ? dayDigit : e.tens;
  const std::int32_t weight2 = n == 1 ? 0 : n == 2 ? dayDigit : e.hundreds;
  const std::int32_t weight3 = n == 3 ? dayDigit : 0;
  const auto &keyTerms =
      kKeyTerms[static_cast<std::size_t>(100 * weight1 + 10 * weight2 + weight3)];
  std::int32_t sum = 0;
  for (std::size_t j = 0; j <= static_cast<std::size_t>(lastKey); ++j) {
    const std::int32_t digit = e.units + keyTerms[j];
    sum += digit >= 10 ? digit - 10 : digit;
  }
  return sum;
}

ScrambledTop scrambleTopValue(std::int32_t topValue, std::int32_t day, std::int32_t year) {
  assert(topValue >= 1 && topValue <= 999);
  const std::int32_t digitCount = decimalDigitCount(topValue);
  const std::int32_t lowest = powerOfTen(digitCount - 1);
  // The scramble is a permutation of the n-digit values, so walking its cycle from the top
  // value reaches a value without a leading zero; it takes one or two steps.
  std::int32_t v = topValue;
  do
    v = scrambleDigits(day, year, v, digitCount);
  while (v < lowest);
  return {v, digitCount};
}

} // namespace quorvex
