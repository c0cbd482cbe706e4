// A code's digits mixed or unmixed two at a time.
#include "encoder/digit_pairs.h"

#include "encoder/digits.h"

namespace quorvex {

namespace {

// The digit-by-digit sum mod 10 of pairs a and b, at 100 a + b.
constexpr std::array<std::uint8_t, 10'000> kPairSums = [] {
  std::array<std::uint8_t, 10'000> sums{};
  for (std::uint32_t a = 0; a < 100; ++a)
    for (std::uint32_t b = 0; b < 100; ++b)
      sums[100 * a + b] = static_cast<std::uint8_t>((a / 10 + b / 10) % 10 * 10 + (a + b) % 10);
  return sums;
}();

std::uint32_t addPairs(std::uint32_t a, std::uint32_t b) { return kPairSums[100 * a + b]; }

} // namespace

std::int32_t weighDigitPairs(std::int32_t x, std::int32_t n, const DigitPairParts &parts) {
  assert(x >= 0 && x < 1'000'000 && n >= 1 && n <= 6);
  const auto value = static_cast<std::uint32_t>(x);
  const std::array<std::uint32_t, 3> pair = {value % 100, value / 100 % 100, value / 10'000};
  const auto &above = parts.above;
  const std::uint32_t low = above[0][pair[0]];
  const std::uint32_t middle = addPairs(above[0][pair[1]], above[1][pair[0]]);
  const std::uint32_t high =
      addPairs(addPairs(above[0][pair[2]], above[1][pair[1]]), above[2][pair[0]]);
  // A weighed digit depends only on the digits at and below it, so n digits are the low n of six.
  return static_cast<std::int32_t>((10'000 * high + 100 * middle + low) %
                                   static_cast<std::uint32_t>(powerOfTen(n)));
}

} // namespace quorvex
