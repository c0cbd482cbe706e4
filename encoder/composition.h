// Last encoder stage and its entry point: the raw code composed and its digits mixed.
#pragma once

#include "encoder/program_entry.h"

#include <array>
#include <cstdint>
#include <optional>

namespace quorvex {

// The weight of digit j - i in mixed digit j, for i from 0 to 3.
inline constexpr std::array<std::uint32_t, 4> mixWeights = {1, 7, 3, 9};

// The weighted sum of the three digits below a digit j of the mixing: g_(j-1), g_(j-2) and
// g_(j-3), in that order, a digit below the units counting as 0.
constexpr std::uint32_t weightedDigitsBelow(const std::array<std::uint32_t, 3> &below) {
  return mixWeights[1] * below[0] + mixWeights[2] * below[1] + mixWeights[3] * below[2];
}

// Mixes the n low digits of x (n from 1 to 6) with the weights; a one-to-one map of 0 to 10^n - 1.
std::int32_t mixCodeDigits(std::int32_t x, std::int32_t n);

// The same, worked out on pairs of digits (x below 1,000,000): the encoder's form.
std::int32_t mixCodeDigitsByPairs(std::int32_t x, std::int32_t n);

// The key of a date and a check term: K = (month + 1) * day + checkTerm.
std::int32_t dayKey(std::int32_t month, std::int32_t day, std::int32_t checkTerm);

// The day offset that carries the low value beside K: (lowValue - K) mod 32.
std::int32_t dayOffsetOf(std::int32_t k, std::int32_t lowValue);

// The raw code: the scrambled top value above three digits that carry the day and the offset.
std::int32_t composeRawCode(std::int32_t scrambledTop, std::int32_t day, std::int32_t dayOffset);

// The PlusCode of a validated entry, or nothing when no code of 1 to 6 digits exists for it
// (a top value of 1000 or more: duration 10, a start before 8 a.m., channel bits 48 to 63).
std::optional<std::int32_t> encodePlusCode(const ProgramEntry &entry);

} // namespace quorvex
