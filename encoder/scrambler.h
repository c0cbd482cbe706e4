// Second encoder stage: the top value's decimal digits scrambled with a key from day and year.
#pragma once

#include "encoder/digits.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace quorvex {

// Last decimal digits of the binomial coefficients C(y+1,1), C(y+2,2), C(y+3,3) of a year key y.
struct YearKeyDigits {
  std::int32_t c1 = 0;
  std::int32_t c2 = 0;
  std::int32_t c3 = 0;
};

struct ScrambledTop {
  std::int32_t value = 0;      // 1 to 999
  std::int32_t digitCount = 0; // 1 to 3, shared by the top value and its scrambled form
};

// (x - a) mod m, for a >= 0 and 0 <= x < m.
std::int32_t modularDifference(std::int32_t a, std::int32_t m, std::int32_t x);

// Year key (year mod 16) of a year, 0 to 15.
constexpr std::int32_t yearKey(std::int32_t year) { return floorMod(year, 16); }

// Key digits of a year key 0 to 15.
constexpr YearKeyDigits yearKeyDigits(std::int32_t y) {
  assert(y >= 0 && y < 16);
  return {(y + 1) % 10, (y + 1) * (y + 2) / 2 % 10, (y + 1) * (y + 2) * (y + 3) / 6 % 10};
}

// The key digits of every year key, by yearKeyDigits, once when the program is compiled, as
// three columns: the check term adds up a term of each key up to the year's own.
struct KeyDigitColumns {
  std::array<std::uint16_t, 16> c1, c2, c3;
};

inline constexpr KeyDigitColumns kKeyDigits = [] {
  KeyDigitColumns columns{};
  for (std::int32_t y = 0; y < 16; ++y) {
    const YearKeyDigits c = yearKeyDigits(y);
    const auto j = static_cast<std::size_t>(y);
    columns.c1[j] = static_cast<std::uint16_t>(c.c1);
    columns.c2[j] = static_cast<std::uint16_t>(c.c2);
    columns.c3[j] = static_cast<std::uint16_t>(c.c3);
  }
  return columns;
}();

// The key digits of a year, or of a bare year key.
YearKeyDigits keyDigitsOf(std::int32_t year);

// Scrambles the n low digits d of a value (n from 1 to 3) with the key of day and the key
// digits c of a year, digit by digit: the walks of the encoder and the check term step from
// digits to digits.
LowDigits scrambleLowDigits(std::int32_t day, const YearKeyDigits &c, const LowDigits &d,
                            std::int32_t n);

// The same on a value: scrambles the n low digits of v with the key of day and year.
std::int32_t scrambleDigits(std::int32_t day, std::int32_t year, std::int32_t v, std::int32_t n);

// Undoes scrambleLowDigits, digit by digit.
LowDigits unscrambleLowDigits(std::int32_t day, const YearKeyDigits &c, const LowDigits &e,
                              std::int32_t n);

// Undoes scrambleDigits; key is a year or a bare year key (reduced mod 16 here).
std::int32_t unscrambleDigits(std::int32_t day, std::int32_t key, std::int32_t w, std::int32_t n);

// Scrambles a top value of 1 to 999 until the result has the top value's digit count.
ScrambledTop scrambleTopValue(std::int32_t topValue, std::int32_t day, std::int32_t year);

} // namespace quorvex
