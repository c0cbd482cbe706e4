// The fixed permutation of time indices 1 to 192 used by the packing stage.
#pragma once

#include <array>
#include <cstdint>

namespace quorvex {

// Entry i - 1 holds the permuted value of time index i.
// clang-format off
inline constexpr std::array<std::int32_t, 192> timeIndexPermutation = {
     59,  28,  46,  40,  36,  31,  11,  14,   2,   8,   0,   6,   5,  12,   3,   1,
      4,  15,   7,  10,  33,  53,  32,  41,  26,  27,  47,  57,  34,  45,  43,  42,
     49,  52,  63,  65,  66,  87, 106, 116, 113, 107, 119, 114,  99, 111,  79,  67,
     96,  50, 122,  21, 154,  22, 180,  18, 172,  20, 139,  39, 133,   9, 126,  29,
    182,  24, 140,  56, 184,  35, 185,  37, 155,  55, 187,  51, 178,  71, 127,  84,
    161,  85, 157,  77, 158, 132, 167, 164, 176, 173, 179, 159, 170, 123, 121,  81,
    112, 125,  92,  69,  94,  30, 131,  75, 135, 104,  76,  64, 163,  82,  72,  73,
     88, 101,  74,  98, 151,  70, 152,  78, 141, 191, 144, 109, 136,  93,  91, 105,
    165, 110, 120, 162, 190, 188, 166, 181, 186, 149, 153, 175, 168, 146, 142, 128,
     68, 103, 115,  25,  86,  17, 148,  16, 129,  48, 156,  19, 137,  44,  95,  13,
    160, 102, 145,  23, 108,  60, 169,  61,  89,  90, 174,  38, 130,  62, 143,  58,
    147,  54, 138, 117, 189, 177, 183, 118, 100, 150, 171, 134,  80,  97, 124,  83};
// clang-format on

namespace detail {
// Pigeonhole makes this enough: 192 entries, each within 0 to 191 and none seen before, must take
// every value once, so seen needs no final scan.
constexpr bool isPermutationOfFirst192(const std::array<std::int32_t, 192> &table) {
  std::array<bool, 192> seen{};
  for (std::int32_t value : table) {
    // The range tests must stay ahead of the lookup, so that -1 or 192 returns false before it
    // serves as an index.
    if (value < 0 || value >= 192 || seen[static_cast<std::size_t>(value)])
      return false;
    seen[static_cast<std::size_t>(value)] = true;
  }
  return true;
}
} // namespace detail

// A repeated or out-of-range entry stops the build. So does a dropped one: the array then ends in
// a 0, which repeats the 0 of time index 11.
static_assert(detail::isPermutationOfFirst192(timeIndexPermutation));
// A reordered table is still a permutation, so three entries are pinned as well: time index 1
// gives 59, 11 gives 0 and 192 gives 83.
static_assert(timeIndexPermutation[0] == 59 && timeIndexPermutation[10] == 0 &&
              timeIndexPermutation[191] == 83);

} // namespace quorvex
