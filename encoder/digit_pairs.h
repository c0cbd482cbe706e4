// A code's digits mixed or unmixed two at a time.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace quorvex {

// Mixing and unmixing both make digit j of a value (digit 0 the units) the sum, mod 10, of
// weight i times digit j - i, for i from 0 to 5, a digit below the units counting as 0. Such a
// map is worked out on pairs of digits: pair k of the result is pair k of the value weighed,
// plus what pairs k - 1 and k - 2 add to it, digit by digit mod 10.
//
// A shortcut, measured in docs/performance.md: the sums digit by digit cost a decoded code about
// 90 instructions more and an encoded one about 80. The tests Mixing.PairsGiveTheSums and
// Mixing.PairsUndoTheMixing compare it with them for every value of every width.
using DigitWeights = std::array<std::uint32_t, 6>;

// What a pair of digits adds to the pair m places of two digits above it (m from 0 to 2), for
// each pair 0 to 99, as a pair of digits.
struct DigitPairParts {
  std::array<std::array<std::uint8_t, 100>, 3> above{};
};

constexpr DigitPairParts pairPartsOf(const DigitWeights &weights) {
  DigitPairParts parts;
  for (std::size_t m = 0; m < 3; ++m)
    for (std::uint32_t pair = 0; pair < 100; ++pair) {
      const std::uint32_t low = pair % 10;
      const std::uint32_t high = pair / 10;
      // The pair's low digit reaches 2m and 2m + 1 places up, its high digit 2m - 1 and 2m.
      const std::uint32_t lowDigit = weights[2 * m] * low + (m > 0 ? weights[2 * m - 1] * high : 0);
      const std::uint32_t highDigit = weights[2 * m + 1] * low + weights[2 * m] * high;
      parts.above[m][pair] = static_cast<std::uint8_t>(highDigit % 10 * 10 + lowDigit % 10);
    }
  return parts;
}

// The n low digits of x (below 1,000,000; n from 1 to 6) weighed by parts.
std::int32_t weighDigitPairs(std::int32_t x, std::int32_t n, const DigitPairParts &parts);

} // namespace quorvex
