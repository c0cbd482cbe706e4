// Last encoder stage and its entry point: the raw code composed and its digits mixed.
#include "encoder/composition.h"

#include "encoder/check_term.h"
#include "encoder/digit_pairs.h"
#include "encoder/digits.h"
#include "encoder/packing.h"
#include "encoder/scrambler.h"

#include <array>
#include <cassert>

namespace quorvex {

std::int32_t mixCodeDigits(std::int32_t x, std::int32_t n) {
  assert(x >= 0 && n >= 1 && n <= 6);
  // Mixed digit j is s_j mod 10, where s_j sums g_j, g_(j-1), g_(j-2) and g_(j-3) with their
  // weights, g_1 being the units digit of x and a digit below g_1 counting as 0. The digits are
  // read from the units up, and below[i - 1] holds g_(j-i) as digit j is mixed.
  auto rest = static_cast<std::uint32_t>(x);
  std::array<std::uint32_t, 3> below{};
  std::uint32_t mixed = 0;
  std::uint32_t place = 1; // 10^(j - 1)
  for (std::int32_t j = 1; j <= n; ++j) {
    const std::uint32_t g = rest % 10;
    rest /= 10;
    const std::uint32_t s = mixWeights[0] * g + weightedDigitsBelow(below);
    mixed += s % 10 * place;
    place *= 10;
    below = {g, below[0], below[1]};
  }
  return static_cast<std::int32_t>(mixed);
}

namespace {

constexpr DigitPairParts kMixingParts =
    pairPartsOf({mixWeights[0], mixWeights[1], mixWeights[2], mixWeights[3], 0, 0});

} // namespace

std::int32_t mixCodeDigitsByPairs(std::int32_t x, std::int32_t n) {
  return weighDigitPairs(x, n, kMixingParts);
}

std::int32_t dayKey(std::int32_t month, std::int32_t day, std::int32_t checkTerm) {
  return (month + 1) * day + checkTerm;
}

std::int32_t dayOffsetOf(std::int32_t k, std::int32_t lowValue) {
  return modularDifference(k, 32, lowValue);
}

std::int32_t composeRawCode(std::int32_t scrambledTop, std::int32_t day, std::int32_t dayOffset) {
  return 1000 * scrambledTop + 32 * (day - 1) + dayOffset + 1;
}

std::optional<std::int32_t> encodePlusCode(const ProgramEntry &entry) {
  assert(entry.month >= 1 && entry.month <= 12 && entry.day >= 1 && entry.day <= 31);
  assert(entry.year >= 0 && entry.year <= 99);
  const PackedTimeChannel packed =
      packTimeAndChannel(entry.hour, entry.minutes, entry.meridiem, entry.duration, entry.channel);
  if (packed.topValue >= 1000)
    return std::nullopt;

  std::int32_t scrambledTop = 0;
  std::int32_t checkTerm = 0;
  if (packed.topValue != 0) {
    const ScrambledWithCheckTerm scrambled =
        scrambleWithCheckTerm(packed.topValue, entry.day, entry.year);
    scrambledTop = scrambled.scrambled.value;
    checkTerm = scrambled.checkTerm;
  }

  const std::int32_t dayOffset =
      dayOffsetOf(dayKey(entry.month, entry.day, checkTerm), packed.lowValue);
  const std::int32_t rawCode = composeRawCode(scrambledTop, entry.day, dayOffset);
  const std::int32_t n = decimalDigitCount(rawCode);
  // Mixing permutes the n-digit values; walk its cycle to the next value without a leading zero.
  std::int32_t code = rawCode;
  do
    code = mixCodeDigitsByPairs(code, n);
  while (code < powerOfTen(n - 1));
  return code;
}

} // namespace quorvex
