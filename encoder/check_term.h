// Third encoder stage: the check term derived from the scrambled top value.
#pragma once

#include <cstdint>

namespace quorvex {

// Check term (0 to 31) for a scrambled top value and digit count, as scrambleTopValue gave
// them for the same day and year.
std::int32_t computeCheckTerm(std::int32_t day, std::int32_t year, std::int32_t scrambledTop,
                              std::int32_t digitCount);

} // namespace quorvex
