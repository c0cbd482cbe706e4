// First encoder stage: start time, duration and channel packed into a top and a low value.
#pragma once

#include <cstdint>

namespace quorvex {

struct PackedTimeChannel {
  std::int32_t topValue = 0; // 10 bits: six high time bits, four high channel bits
  std::int32_t lowValue = 0; // 5 bits: three low time bits, two low channel bits
};

// Half hour of the day (0 to 47) at which hour:minutes with the meridiem (1 a.m., 2 p.m.) falls.
std::int32_t startSlot(std::int32_t hour, std::int32_t minutes, std::int32_t meridiem);

// A time index (1 to 480) after the permutation step: the table for 1 to 192, one less above.
std::int32_t permuteTimeIndex(std::int32_t timeIndex);

// Channel minus one, reduced to 0 to 63; only these six bits enter a code. A channel of 0 or
// below (a CHANNEL.MAP can supply one) is reduced the same way, as its non-negative remainder.
std::int32_t channelIndexBits(std::int32_t channel);

PackedTimeChannel packTimeAndChannel(std::int32_t hour, std::int32_t minutes, std::int32_t meridiem,
                                     std::int32_t duration, std::int32_t channel);

// The same packing from a slot (0 to 47), a duration (1 to 10) and six channel bits (0 to 63).
PackedTimeChannel packSlotAndChannelIndex(std::int32_t slot, std::int32_t duration,
                                          std::int32_t channelIndex);

// The bits of a top and a low value taken apart again (the inverse of the packing).
struct PackedSources {
  std::int32_t permutedTimeIndex = 0; // 0 to 511
  std::int32_t channelIndex = 0;      // 0 to 63
};
PackedSources unpackTopAndLow(std::int32_t topValue, std::int32_t lowValue);

// Bit i of a value (0 or more), read in place.
constexpr std::int32_t bit(std::int32_t value, int i) { return (value >> i) & 1; }

// The layout, bit by bit, of a permuted time index p (0 to 511) and six channel bits k: the
// packing's reference, from which it is made.
constexpr PackedTimeChannel placeBits(std::int32_t p, std::int32_t k) {
  // Highest bit first: p8 k5 p7 k4 p6 p5 p4 k3 k2 p3, and p2 k1 p1 k0 p0.
  const std::int32_t topValue = 512 * bit(p, 8) + 256 * bit(k, 5) + 128 * bit(p, 7) +
                                64 * bit(k, 4) + 32 * bit(p, 6) + 16 * bit(p, 5) + 8 * bit(p, 4) +
                                4 * bit(k, 3) + 2 * bit(k, 2) + bit(p, 3);
  const std::int32_t lowValue =
      16 * bit(p, 2) + 8 * bit(k, 1) + 4 * bit(p, 1) + 2 * bit(k, 0) + bit(p, 0);
  return {topValue, lowValue};
}

// The layout read backwards, bit by bit: which bit of which value each source bit went to.
constexpr PackedSources takeBits(std::int32_t t, std::int32_t l) {
  const std::int32_t p = 256 * bit(t, 9) + 128 * bit(t, 7) + 64 * bit(t, 5) + 32 * bit(t, 4) +
                         16 * bit(t, 3) + 8 * bit(t, 0) + 4 * bit(l, 4) + 2 * bit(l, 2) + bit(l, 0);
  const std::int32_t k =
      32 * bit(t, 8) + 16 * bit(t, 6) + 8 * bit(t, 2) + 4 * bit(t, 1) + 2 * bit(l, 3) + bit(l, 1);
  return {p, k};
}

} // namespace quorvex
