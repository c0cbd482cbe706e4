// Third encoder stage: the check term derived from the scrambled top value.
#include "encoder/check_term.h"

#include "encoder/digits.h"
#include "encoder/scrambler.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace quorvex {

namespace {

// The key digits of every year key, by yearKeyDigits, once when the program is compiled.
constexpr std::array<YearKeyDigits, 16> keyDigitsOfEveryYearKey() {
  std::array<YearKeyDigits, 16> keys{};
  for (std::int32_t y = 0; y < 16; ++y)
    keys[static_cast<std::size_t>(y)] = yearKeyDigits(y);
  return keys;
}

constexpr std::array<YearKeyDigits, 16> kKeyDigits = keyDigitsOfEveryYearKey();

// The units digit of unscrambleDigits(day, j, w, n): the units column of its sums alone.
//
// A shortcut, measured: a quorvex pass adds up to 32 of these terms, and unscrambling every
// term whole took about 1,100 of a pass's 4,400 instructions (callgrind, make bench), against
// under 200 this way, where a pass must stay within 2,500. The test
// CheckTerm.ShortcutGivesTheLiteralTerms compares it with the literal form.
std::int32_t unscrambledUnitsDigit(std::int32_t day, std::int32_t j, std::int32_t w,
                                   std::int32_t n) {
  const YearKeyDigits &c = kKeyDigits[static_cast<std::size_t>(j)];
  const std::int32_t e1 = w % 10;
  const std::int32_t e2 = w / 10 % 10;
  const std::int32_t e3 = w / 100 % 10;
  if (n == 1)
    return (e1 + day * c.c1) % 10;
  if (n == 2)
    return (e1 + e2 * c.c1 + day * c.c2) % 10;
  return (e1 + e2 * c.c1 + e3 * c.c2 + day * c.c3) % 10;
}

} // namespace

std::int32_t checkTermUnitsDigit(std::int32_t day, std::int32_t j, std::int32_t w, std::int32_t n) {
  assert(j >= 0 && j < 16 && n >= 1 && n <= 3 && w >= 0 && day >= 0);
  return unscrambledUnitsDigit(day, j, w, n);
}

std::int32_t computeCheckTerm(std::int32_t day, std::int32_t year, std::int32_t scrambledTop,
                              std::int32_t digitCount) {
  assert(scrambledTop >= powerOfTen(digitCount - 1) && scrambledTop < 1000);
  std::int32_t w = scrambledTop;
  std::int32_t s = w % 10 + w / 100 % 10 + w / 10 % 10;
  // Each pass walks one step back along the scramble's cycle; it stops at the top value,
  // the first value with the full digit count.
  do {
    // Each term is the units digit of w unscrambled with the key digits of year key j, for
    // every year key up to the entry's own.
    for (std::int32_t j = 0; j <= yearKey(year); ++j)
      s += unscrambledUnitsDigit(day, j, w, digitCount);
    w = unscrambleDigits(day, year, w, digitCount);
  } while (w < powerOfTen(digitCount - 1));
  return s % 32;
}

} // namespace quorvex
