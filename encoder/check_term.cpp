// Third encoder stage: the check term derived from the scrambled top value.
#include "encoder/check_term.h"

#include "encoder/digits.h"
#include "encoder/scrambler.h"

#include <cassert>

namespace quorvex {

std::int32_t computeCheckTerm(std::int32_t day, std::int32_t year, std::int32_t scrambledTop,
                              std::int32_t digitCount) {
  assert(scrambledTop >= powerOfTen(digitCount - 1) && scrambledTop < 1000);
  std::int32_t w = scrambledTop;
  std::int32_t s = w % 10 + w / 100 % 10 + w / 10 % 10;
  // Each pass walks one step back along the scramble's cycle; it stops at the top value,
  // the first value with the full digit count.
  do {
    // The units digit of w unscrambled with the key digits of each year key up to the
    // entry's own.
    for (std::int32_t j = 0; j <= yearKey(year); ++j)
      s += unscrambledUnitsDigit(day, j, w, digitCount);
    w = unscrambleDigits(day, year, w, digitCount);
  } while (w < powerOfTen(digitCount - 1));
  return s % 32;
}

} // namespace quorvex
