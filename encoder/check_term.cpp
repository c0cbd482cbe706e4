// Third encoder stage: the check term derived from the scrambled top value.
#include "encoder/check_term.h"

#include "encoder/digits.h"
#include "encoder/scrambler.h"

#include <cassert>

namespace quorvex {

std::int32_t computeCheckTerm(std::int32_t day, std::int32_t year, std::int32_t scrambledTop,
                              std::int32_t digitCount) {
  const std::int32_t lowest = powerOfTen(digitCount - 1);
  assert(scrambledTop >= lowest && scrambledTop < 1000);
  std::int32_t w = scrambledTop;
  std::int32_t sum = mod10(w) + mod10(unsignedDiv(w, 100)) + mod10(unsignedDiv(w, 10));
  // Each pass walks one step back along the scramble's cycle; it stops at the top value,
  // the first value with the full digit count.
  do {
    sum += sumUnscrambledUnitsDigits(day, yearKey(year), w, digitCount);
    w = unscrambleDigits(day, year, w, digitCount);
  } while (w < lowest);
  return unsignedMod(sum, 32);
}

} // namespace quorvex
