// The exact inverse of the encoder: the recording that a PlusCode stands for on a date.
#include "encoder/decoding.h"

#include "encoder/check_term.h"
#include "encoder/composition.h"
#include "encoder/digit_pairs.h"
#include "encoder/digits.h"
#include "encoder/packing.h"
#include "encoder/scrambler.h"
#include "encoder/time_index_permutation.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace quorvex {

namespace {

// The permutation read backwards: entry p is the time index (1 to 192) whose permuted value
// is p. Made from the table itself, once, when the program is compiled.
constexpr std::array<std::int32_t, 192> invertPermutation() {
  std::array<std::int32_t, 192> inverse{};
  for (std::size_t i = 0; i < timeIndexPermutation.size(); ++i)
    inverse[static_cast<std::size_t>(timeIndexPermutation[i])] = static_cast<std::int32_t>(i) + 1;
  return inverse;
}

constexpr std::array<std::int32_t, 192> timeIndexOfPermuted = invertPermutation();

// The time index (1 to 480) whose permuted value is p (0 to 479).
std::int32_t unpermuteTimeIndex(std::int32_t p) {
  assert(p >= 0 && p < 480);
  if (p >= 192)
    return p + 1;
  return timeIndexOfPermuted[static_cast<std::size_t>(p)];
}

// The weights that undo the mixing: with the mixing's weights w and these v, the sum of
// w_i v_(k-i) over i is 1 for k = 0 and 0 mod 10 for every k from 1 to 5. w_0 is 1, so v_0 is.
constexpr DigitWeights unmixingWeights() {
  static_assert(mixWeights[0] == 1);
  DigitWeights inverse{1, 0, 0, 0, 0, 0};
  for (std::size_t k = 1; k < inverse.size(); ++k) {
    std::uint32_t sum = 0;
    for (std::size_t i = 1; i <= k && i < mixWeights.size(); ++i)
      sum += mixWeights[i] * inverse[k - i];
    inverse[k] = (10 - sum % 10) % 10;
  }
  return inverse;
}

constexpr DigitPairParts kUnmixingParts = pairPartsOf(unmixingWeights());

// The raw code behind a code of n digits: walk the mixing cycle backwards to the first value
// without a leading zero.
std::int32_t findRawCode(std::int32_t code, std::int32_t n) {
  std::int32_t raw = code;
  do
    raw = unmixCodeDigitsByPairs(raw, n);
  while (raw < powerOfTen(n - 1));
  return raw;
}

} // namespace

std::int32_t unmixCodeDigits(std::int32_t x, std::int32_t n) {
  assert(x >= 0 && n >= 1 && n <= 6);
  // Mixed digit j of x is g_j plus the weighted g_(j-1), g_(j-2) and g_(j-3), mod 10, so the
  // g_j are solved for from the units up; below[i - 1] holds g_(j-i) as g_j is solved for.
  auto rest = static_cast<std::uint32_t>(x);
  std::array<std::uint32_t, 3> below{};
  std::uint32_t value = 0;
  std::uint32_t place = 1; // 10^(j - 1)
  for (std::int32_t j = 1; j <= n; ++j) {
    const std::uint32_t s = rest % 10;
    rest /= 10;
    const std::uint32_t lower = weightedDigitsBelow(below);
    // s - lower mod 10, kept unsigned: lower is at most 9 * 19 < 200.
    const std::uint32_t g = (s + 200 - lower) % 10;
    value += g * place;
    place *= 10;
    below = {g, below[0], below[1]};
  }
  return static_cast<std::int32_t>(value);
}

std::int32_t unmixCodeDigitsByPairs(std::int32_t x, std::int32_t n) {
  return weighDigitPairs(x, n, kUnmixingParts);
}

std::optional<DecodedEntry> decodePlusCode(std::int32_t code, std::int32_t month, std::int32_t day,
                                           std::int32_t year) {
  if (code < 1 || code > 999'999 || month < 1 || month > 12 || day < 1 || day > 31 || year < 0 ||
      year > 99)
    return std::nullopt;
  const std::int32_t rawCode = findRawCode(code, decimalDigitCount(code));

  const std::int32_t dayPart = rawCode % 1000 - 1; // 32 * (day - 1) + dayOffset
  if (dayPart < 0 || dayPart / 32 != day - 1)
    return std::nullopt;
  const std::int32_t dayOffset = dayPart % 32;
  const std::int32_t scrambledTop = rawCode / 1000;

  std::int32_t topValue = 0;
  std::int32_t checkTerm = 0;
  if (scrambledTop != 0) {
    const std::int32_t digitCount = decimalDigitCount(scrambledTop);
    const CheckTermWalk walk = walkToTopValue(day, year, scrambledTop, digitCount);
    topValue = walk.topValue;
    checkTerm = walk.checkTerm;
  }
  const std::int32_t lowValue = (dayOffset + dayKey(month, day, checkTerm)) % 32;

  const PackedSources sources = unpackTopAndLow(topValue, lowValue);
  if (sources.permutedTimeIndex >= 480)
    return std::nullopt;
  const std::int32_t timeIndex = unpermuteTimeIndex(sources.permutedTimeIndex);
  // The time index is 48 * duration - slot with the slot 0 to 47, so the duration is the time
  // index divided by 48 and rounded up.
  const std::int32_t duration = (timeIndex + 47) / 48;
  return DecodedEntry{48 * duration - timeIndex, duration, sources.channelIndex};
}

} // namespace quorvex
