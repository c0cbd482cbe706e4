// Last encoder stage and its entry point: the raw code composed and its digits mixed.
#include "encoder/composition.h"

#include "encoder/check_term.h"
#include "encoder/digits.h"
#include "encoder/packing.h"
#include "encoder/scrambler.h"

#include <cassert>
#include <cstddef>

namespace quorvex {

std::int32_t mixCodeDigits(std::int32_t x, std::int32_t n) {
  assert(x >= 0 && n >= 1 && n <= 6);
  // g[j] is digit j of x, g[1] the units; digits above g[n] are not read.
  std::array<std::int32_t, 7> g{};
  for (std::int32_t j = 1; j <= n; ++j) {
    g[static_cast<std::size_t>(j)] = x % 10;
    x /= 10;
  }
  // s_j is the sum over i of g[j - i] with weight i, a term whose digit is below g[1] left
  // out; the result is s_1 + 10 s_2 + ... + 10^(n - 1) s_n.
  std::int32_t mixed = 0;
  for (std::int32_t j = 1; j <= n; ++j) {
    std::int32_t s = 0;
    for (std::int32_t i = 0; i < 4 && j - i >= 1; ++i)
      s += g[static_cast<std::size_t>(j - i)] * mixWeights[static_cast<std::size_t>(i)];
    mixed += s % 10 * powerOfTen(j - 1);
  }
  return mixed;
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
    const ScrambledTop scrambled = scrambleTopValue(packed.topValue, entry.day, entry.year);
    scrambledTop = scrambled.value;
    checkTerm = computeCheckTerm(entry.day, entry.year, scrambled.value, scrambled.digitCount);
  }

  const std::int32_t dayOffset =
      dayOffsetOf(dayKey(entry.month, entry.day, checkTerm), packed.lowValue);
  const std::int32_t rawCode = composeRawCode(scrambledTop, entry.day, dayOffset);
  const std::int32_t n = decimalDigitCount(rawCode);
  // Mixing permutes the n-digit values; walk its cycle to the next value without a leading zero.
  std::int32_t code = rawCode;
  do
    code = mixCodeDigits(code, n);
  while (code < powerOfTen(n - 1));
  return code;
}

} // namespace quorvex
