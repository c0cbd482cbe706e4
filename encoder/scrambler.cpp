// Second encoder stage: the top value's decimal digits scrambled with a key from day and year.
#include "encoder/scrambler.h"

#include "encoder/digits.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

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

// The sixteen terms (a c1 + b c2 + c c3) mod 10 of the key digits of year keys 0 to 15, for
// weights a, b, c from 0 to 9, one byte each: keys 0 to 7 in low, 8 to 15 in high.
struct KeyTermBytes {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
};

constexpr std::array<KeyTermBytes, 1000> makeKeyTermTable() {
  std::array<KeyTermBytes, 1000> table{};
  for (std::size_t w = 0; w < 1000; ++w) {
    const auto a = static_cast<std::int32_t>(w / 100);
    const auto b = static_cast<std::int32_t>(w / 10 % 10);
    const auto c = static_cast<std::int32_t>(w % 10);
    for (std::size_t j = 0; j < 16; ++j) {
      const auto term = static_cast<std::uint64_t>(
          (a * kKeyDigits[j].c1 + b * kKeyDigits[j].c2 + c * kKeyDigits[j].c3) % 10);
      (j < 8 ? table[w].low : table[w].high) |= term << (8 * (j % 8));
    }
  }
  return table;
}

// Indexed by 100a + 10b + c.
constexpr std::array<KeyTermBytes, 1000> kKeyTerms = makeKeyTermTable();

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// (term + units) mod 10 in each byte, for terms and units of 0 to 9, all eight at once: a
// byte sum of 10 or more is the one that adding 118 lifts to bit 7.
constexpr std::uint64_t addUnitsMod10(std::uint64_t terms, std::int32_t units) {
  const std::uint64_t sums = terms + static_cast<std::uint64_t>(units) * kEveryByte;
  const std::uint64_t tens = ((sums + 118 * kEveryByte) & (128 * kEveryByte)) >> 7;
  return sums - 10 * tens;
}

// Sum of the first count (0 to 8) bytes; the byte sums stay below 256, so the top byte of the
// product with kEveryByte is their total.
constexpr std::int32_t sumOfFirstBytes(std::uint64_t bytes, std::int32_t count) {
  const std::uint64_t kept = count >= 8 ? bytes : bytes & ((std::uint64_t{1} << (8 * count)) - 1);
  return static_cast<std::int32_t>((kept * kEveryByte) >> 56);
}

static_assert(sumOfFirstBytes(addUnitsMod10(0x0908070605040302, 5), 8) ==
              7 + 8 + 9 + 0 + 1 + 2 + 3 + 4);

struct Digits {
  std::int32_t units, tens, hundreds;
};

Digits lowDigits(std::int32_t v) {
  return {mod10(v), mod10(unsignedDiv(v, 10)), mod10(unsignedDiv(v, 100))};
}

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
    return mod10(e.units + day * c.c1);
  if (n == 2)
    return 10 * mod10(e.tens + day * c.c1) + mod10(e.units + e.tens * c.c1 + day * c.c2);
  return 100 * mod10(e.hundreds + day * c.c1) +
         10 * mod10(e.tens + e.hundreds * c.c1 + day * c.c2) +
         mod10(e.units + e.tens * c.c1 + e.hundreds * c.c2 + day * c.c3);
}

std::int32_t sumUnscrambledUnitsDigits(std::int32_t day, std::int32_t lastKey, std::int32_t w,
                                       std::int32_t n) {
  assert(n >= 1 && n <= 3 && w >= 0 && day >= 0 && lastKey >= 0 && lastKey < 16);
  const Digits e = lowDigits(w);
  // The units digit of an unscrambled value is the units digit of w plus the key digits
  // weighted by the higher digits of w, the top one by the day.
  const std::int32_t dayDigit = mod10(day);
  const std::int32_t weight1 = n == 1 ? dayDigit : e.tens;
  const std::int32_t weight2 = n == 1 ? 0 : n == 2 ? dayDigit : e.hundreds;
  const std::int32_t weight3 = n == 3 ? dayDigit : 0;
  const std::size_t index = 100 * static_cast<std::size_t>(weight1) +
                            10 * static_cast<std::size_t>(weight2) +
                            static_cast<std::size_t>(weight3);
  const KeyTermBytes &terms = kKeyTerms[index];
  const std::int32_t count = lastKey + 1;
  return sumOfFirstBytes(addUnitsMod10(terms.low, e.units), count) +
         sumOfFirstBytes(addUnitsMod10(terms.high, e.units), count > 8 ? count - 8 : 0);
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
