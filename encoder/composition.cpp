// Last encoder stage and its entry point: the raw code composed and its digits mixed.
#include "encoder/composition.h"

#include "encoder/check_term.h"
#include "encoder/digits.h"
#include "encoder/packing.h"
#include "encoder/scrambler.h"

#include <cassert>
#include <cstddef>

namespace quorvex {

namespace {
constexpr std::int32_t kMaxCodeDigits = 6;

// The n low digits of x, units first, behind three zeros that stand for the missing digits
// below the units: digit j (0-based) is at index j + 3.
using PaddedDigits = std::array<std::int32_t, kMaxCodeDigits + 3>;

PaddedDigits splitDigits(std::int32_t x, std::int32_t n) {
  PaddedDigits digits{};
  for (std::size_t j = 3; j < static_cast<std::size_t>(n) + 3; ++j) {
    digits[j] = x % 10;
    x /= 10;
  }
  return digits;
}

// Weighted sum of the three digits below index j of the padded digits.
std::int32_t lowerDigitTerm(const PaddedDigits &digits, std::size_t j) {
  return digits[j - 1] * mixWeights[1] + digits[j - 2] * mixWeights[2] +
         digits[j - 3] * mixWeights[3];
}

// Three decimal digits, units first, and their value.
struct ThreeDigits {
  std::int8_t d0, d1, d2;
  std::int16_t value;
};

constexpr ThreeDigits makeThreeDigits(std::int32_t d0, std::int32_t d1, std::int32_t d2) {
  return {static_cast<std::int8_t>(d0), static_cast<std::int8_t>(d1), static_cast<std::int8_t>(d2),
          static_cast<std::int16_t>(d0 + 10 * d1 + 100 * d2)};
}

// The mixing of every three-digit value, and what three low digits add to the three above them.
constexpr std::array<ThreeDigits, 1000> makeThreeDigitTable(bool spill) {
  std::array<ThreeDigits, 1000> table{};
  for (std::int32_t v = 0; v < 1000; ++v) {
    const std::int32_t g1 = v % 10;
    const std::int32_t g2 = v / 10 % 10;
    const std::int32_t g3 = v / 100;
    table[static_cast<std::size_t>(v)] =
        spill
            ? makeThreeDigits((g3 * mixWeights[1] + g2 * mixWeights[2] + g1 * mixWeights[3]) % 10,
                              (g3 * mixWeights[2] + g2 * mixWeights[3]) % 10,
                              g3 * mixWeights[3] % 10)
            : makeThreeDigits(g1 * mixWeights[0] % 10,
                              (g2 * mixWeights[0] + g1 * mixWeights[1]) % 10,
                              (g3 * mixWeights[0] + g2 * mixWeights[1] + g1 * mixWeights[2]) % 10);
  }
  return table;
}

constexpr std::array<ThreeDigits, 1000> kThreeDigitMix = makeThreeDigitTable(false);
constexpr std::array<ThreeDigits, 1000> kLowSpill = makeThreeDigitTable(true);

// The value of the count (1 to 3) low digits, without a division.
constexpr std::int32_t lowDigitsValue(const ThreeDigits &digits, std::int32_t count) {
  return digits.d0 + (count >= 2 ? 10 * digits.d1 : 0) + (count >= 3 ? 100 * digits.d2 : 0);
}

constexpr std::int32_t addMod10(std::int32_t a, std::int32_t b) {
  const std::int32_t sum = a + b;
  return sum >= 10 ? sum - 10 : sum;
}

std::int32_t joinDigits(const PaddedDigits &digits, std::int32_t n) {
  std::int32_t value = 0;
  for (std::size_t j = static_cast<std::size_t>(n) + 3; j-- > 3;)
    value = 10 * value + digits[j];
  return value;
}
} // namespace

std::int32_t mixCodeDigits(std::int32_t x, std::int32_t n) {
  assert(x >= 0 && x < powerOfTen(n) && n >= 1 && n <= kMaxCodeDigits);
  // A mixed digit depends only on its own digit and the three below it. So the three low mixed
  // digits come from the three low digits alone, and each high one from its high digits mixed
  // alike plus a spill term of the low digits, added digit by digit.
  const auto low = static_cast<std::size_t>(unsignedMod(x, 1000));
  const auto high = static_cast<std::size_t>(unsignedDiv(x, 1000));
  const ThreeDigits &mixedLow = kThreeDigitMix[low];
  if (n <= 3)
    return lowDigitsValue(mixedLow, n);
  const ThreeDigits &a = kThreeDigitMix[high];
  const ThreeDigits &b = kLowSpill[low];
  const ThreeDigits mixedHigh =
      makeThreeDigits(addMod10(a.d0, b.d0), addMod10(a.d1, b.d1), addMod10(a.d2, b.d2));
  return lowDigitsValue(mixedHigh, n - 3) * 1000 + mixedLow.value;
}

std::int32_t unmixCodeDigits(std::int32_t x, std::int32_t n) {
  assert(x >= 0 && n >= 1 && n <= kMaxCodeDigits);
  const PaddedDigits s = splitDigits(x, n);
  PaddedDigits g{};
  // Each mixed digit is its own digit plus a term of lower ones, so solve from the units up.
  for (std::size_t j = 3; j < static_cast<std::size_t>(n) + 3; ++j)
    g[j] = (s[j] + 10 - lowerDigitTerm(g, j) % 10) % 10;
  return joinDigits(g, n);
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

  const std::int32_t k = (entry.month + 1) * entry.day + checkTerm;
  const std::int32_t dayOffset = modularDifference(k, 32, packed.lowValue);
  const std::int32_t rawCode = composeRawCode(scrambledTop, entry.day, dayOffset);
  const std::int32_t n = decimalDigitCount(rawCode);
  const std::int32_t lowest = powerOfTen(n - 1);
  // Mixing permutes the n-digit values; walk its cycle to the next value without a leading zero.
  std::int32_t code = rawCode;
  do
    code = mixCodeDigits(code, n);
  while (code < lowest);
  return code;
}

} // namespace quorvex
