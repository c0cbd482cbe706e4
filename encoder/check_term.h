// Third encoder stage: the check term derived from the scrambled top value.
#pragma once

#include "encoder/scrambler.h"

#include <cstdint>

namespace quorvex {

// The units digit of unscrambleDigits(day, j, w, n) for a year key j (0 to 15), as the check
// term computes each of its terms.
std::int32_t checkTermUnitsDigit(std::int32_t day, std::int32_t j, std::int32_t w, std::int32_t n);

// The check term and the end of the walk that gives it: the top value behind the scrambled one.
struct CheckTermWalk {
  std::int32_t checkTerm = 0; // 0 to 31
  std::int32_t topValue = 0;
};

// Walks a scrambled top value back to its top value, adding up the check term on the way;
// digitCount and the value are as scrambleTopValue gave them for the same day and year.
CheckTermWalk walkToTopValue(std::int32_t day, std::int32_t year, std::int32_t scrambledTop,
                             std::int32_t digitCount);

// The check term (0 to 31) alone.
std::int32_t computeCheckTerm(std::int32_t day, std::int32_t year, std::int32_t scrambledTop,
                              std::int32_t digitCount);

// A top value (1 to 999) scrambled as scrambleTopValue scrambles it, with its check term.
struct ScrambledWithCheckTerm {
  ScrambledTop scrambled;
  std::int32_t checkTerm = 0; // 0 to 31
};

// The same, the check term added up on the scramble's own walk forward: the walk back from the
// scrambled value passes the values that the walk forward made, so the encoder need not walk
// back again.
ScrambledWithCheckTerm scrambleWithCheckTerm(std::int32_t topValue, std::int32_t day,
                                             std::int32_t year);

} // namespace quorvex
