// The exact inverse of the encoder: the recording that a PlusCode stands for on a date.
#include "encoder/decoding.h"

#include "encoder/check_term.h"
#include "encoder/composition.h"
#include "encoder/digits.h"
#include "encoder/packing.h"
#include "encoder/scrambler.h"
#include "encoder/time_index_permutation.h"

#include <array>
#include <cstddef>

namespace quorvex {

namespace {

constexpr std::array<std::int32_t, 192> makeInversePermutation() {
  std::array<std::int32_t, 192> inverse{};
  for (std::size_t i = 0; i < 192; ++i)
    inverse[static_cast<std::size_t>(timeIndexPermutation[i])] = static_cast<std::int32_t>(i) + 1;
  return inverse;
}

constexpr std::array<std::int32_t, 192> kTimeIndexOf = makeInversePermutation();

// The raw code behind a code of n digits: walk the mixing cycle backwards to the first value
// without a leading zero. Runs of leading-zero values are shorter than n.
std::int32_t findRawCode(std::int32_t code, std::int32_t n) {
  const std::int32_t lowest = powerOfTen(n - 1);
  std::int32_t raw = code;
  do
    raw = unmixCodeDigits(raw, n);
  while (raw < lowest);
  return raw;
}

// The top value behind a scrambled top value, walking the scramble's cycle backwards.
std::int32_t findTopValue(std::int32_t scrambledTop, std::int32_t digitCount, std::int32_t day,
                          std::int32_t year) {
  const std::int32_t lowest = powerOfTen(digitCount - 1);
  std::int32_t v = scrambledTop;
  do
    v = unscrambleDigits(day, year, v, digitCount);
  while (v < lowest);
  return v;
}

} // namespace

std::optional<DecodedRecording> decodePlusCode(std::int32_t code, std::int32_t month,
                                               std::int32_t day, std::int32_t year) {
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
    topValue = findTopValue(scrambledTop, digitCount, day, year);
    checkTerm = computeCheckTerm(day, year, scrambledTop, digitCount);
  }
  const std::int32_t k = (month + 1) * day + checkTerm;
  const std::int32_t lowValue = (dayOffset + k) % 32;

  const PackedSources sources = unpackTopAndLow(topValue, lowValue);
  if (sources.permutedTimeIndex >= 480)
    return std::nullopt;
  const std::int32_t timeIndex =
      sources.permutedTimeIndex >= 192
          ? sources.permutedTimeIndex + 1
          : kTimeIndexOf[static_cast<std::size_t>(sources.permutedTimeIndex)];
  const std::int32_t duration = (timeIndex + 47) / 48;
  return DecodedRecording{48 * duration - timeIndex, duration, sources.channelIndex};
}

} // namespace quorvex
