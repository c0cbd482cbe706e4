// The exact inverse of the encoder: the recording that a PlusCode stands for on a date.
#pragma once

#include <cstdint>
#include <optional>

namespace quorvex {

struct DecodedEntry {
  std::int32_t slot = 0;         // half hour of the day, 0 to 47
  std::int32_t duration = 0;     // half hours, 1 to 10
  std::int32_t channelIndex = 0; // channel minus one, mod 64
};

// Undoes mixCodeDigits on the n low digits of x (n from 1 to 6).
std::int32_t unmixCodeDigits(std::int32_t x, std::int32_t n);

// The same, worked out on pairs of digits: the decoder's form.
std::int32_t unmixCodeDigitsByPairs(std::int32_t x, std::int32_t n);

// The slot, duration and channel bits that code stands for on month/day/year (a two-digit
// year), or nothing if it stands for none.
std::optional<DecodedEntry> decodePlusCode(std::int32_t code, std::int32_t month, std::int32_t day,
                                           std::int32_t year);

} // namespace quorvex
