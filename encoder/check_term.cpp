// Third encoder stage: the check term derived from the scrambled top value.
#include "encoder/check_term.h"

#include "encoder/digits.h"
#include "encoder/scrambler.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace quorvex {

namespace {

// The units digit of w unscrambled over n digits is e1 + e2 c1 + ... + e_n c_(n-1) + day c_n,
// mod 10, with e_k digit k of w and c_k the key digits. These are the factors of 1, c1, c2 and
// c3 in that sum.
//
// A shortcut, measured in docs/performance.md: a pass adds up to 32 of these terms, and
// unscrambling each of them whole costs about 900 instructions a pass more. The test
// CheckTerm.ShortcutGivesTheLiteralTerms compares it with the literal form.
struct UnitsDigitFactors {
  std::uint16_t f0, f1, f2, f3;
};

UnitsDigitFactors unitsDigitFactors(std::int32_t day, const LowDigits &w, std::int32_t n) {
  // The day counts only by its units digit, as every product is taken mod 10.
  const auto d = static_cast<std::uint16_t>(day % 10);
  const auto e1 = static_cast<std::uint16_t>(w.d1);
  const auto e2 = static_cast<std::uint16_t>(w.d2);
  const auto e3 = static_cast<std::uint16_t>(w.d3);
  if (n == 1)
    return {e1, d, 0, 0};
  if (n == 2)
    return {e1, e2, d, 0};
  return {e1, e2, e3, d};
}

// Term j, for the year key j.
std::uint16_t termOfKey(const UnitsDigitFactors &f, std::size_t j) {
  return static_cast<std::uint16_t>(static_cast<std::uint16_t>(f.f0 + f.f1 * kKeyDigits.c1[j] +
                                                               f.f2 * kKeyDigits.c2[j] +
                                                               f.f3 * kKeyDigits.c3[j]) %
                                    10);
}

// The sum of the terms of the year keys 0 to lastKey.
std::uint32_t sumOfTermsUpTo(const UnitsDigitFactors &f, std::size_t lastKey) {
  std::uint32_t sum = 0;
  for (std::size_t j = 0; j <= lastKey; ++j)
    sum += termOfKey(f, j);
  return sum;
}

} // namespace

std::int32_t checkTermUnitsDigit(std::int32_t day, std::int32_t j, std::int32_t w, std::int32_t n) {
  assert(j >= 0 && j < 16 && n >= 1 && n <= 3 && w >= 0 && day >= 0);
  return termOfKey(unitsDigitFactors(day, lowDigitsOf(w), n), static_cast<std::size_t>(j));
}

CheckTermWalk walkToTopValue(std::int32_t day, std::int32_t year, std::int32_t scrambledTop,
                             std::int32_t digitCount) {
  assert(scrambledTop >= powerOfTen(digitCount - 1) && scrambledTop < 1000);
  const YearKeyDigits key = keyDigitsOf(year);
  LowDigits w = lowDigitsOf(scrambledTop);
  auto s = static_cast<std::uint32_t>(w.d1 + w.d2 + w.d3);
  const auto lastKey = static_cast<std::size_t>(yearKey(year));
  // Each pass walks one step back along the scramble's cycle; it stops at the top value,
  // the first value with the full digit count.
  do {
    // Each term is the units digit of w unscrambled with the key digits of year key j, for
    // every year key up to the entry's own.
    s += sumOfTermsUpTo(unitsDigitFactors(day, w, digitCount), lastKey);
    w = unscrambleLowDigits(day, key, w, digitCount);
  } while (leadingDigit(w, digitCount) == 0);
  return {static_cast<std::int32_t>(s % 32), valueOf(w)};
}

std::int32_t computeCheckTerm(std::int32_t day, std::int32_t year, std::int32_t scrambledTop,
                              std::int32_t digitCount) {
  return walkToTopValue(day, year, scrambledTop, digitCount).checkTerm;
}

ScrambledWithCheckTerm scrambleWithCheckTerm(std::int32_t topValue, std::int32_t day,
                                             std::int32_t year) {
  assert(topValue >= 1 && topValue <= 999);
  const std::int32_t digitCount = decimalDigitCount(topValue);
  const auto lastKey = static_cast<std::size_t>(yearKey(year));
  // Each value that the scramble makes is one that the walk back from the scrambled value
  // passes before the top value: its terms count, and then the scrambled value's digits.
  const YearKeyDigits key = keyDigitsOf(year);
  LowDigits v = lowDigitsOf(topValue);
  std::uint32_t s = 0;
  do {
    v = scrambleLowDigits(day, key, v, digitCount);
    s += sumOfTermsUpTo(unitsDigitFactors(day, v, digitCount), lastKey);
  } while (leadingDigit(v, digitCount) == 0);
  s += static_cast<std::uint32_t>(v.d1 + v.d2 + v.d3);
  return {{valueOf(v), digitCount}, static_cast<std::int32_t>(s % 32)};
}

} // namespace quorvex
