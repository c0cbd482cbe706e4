// Third encoder stage: the check term derived from the scrambled top value.
#pragma once

#include <cstdint>

namespace quorvex {

// The units digit of unscrambleDigits(day, j, w, n) for a year key j (0 to 15), as the check
// term computes each of its terms.
std::int32_t checkTermUnitsDigit(std::int32_t day, std::int32_t j, std::int32_t w, std::int32_t n);

// Check term (0 to 31) for a scrambled top value and digit count, as scrambleTopValue gave
// them for the same day and year.
std::int32_t computeCheckTerm(std::int32_t day, std::int32_t year, std::int32_t scrambledTop,
                              std::int32_t digitCount);

} // namespace quorvex
