// First encoder stage: start time, duration and channel packed into a top and a low value.
#include "encoder/packing.h"

#include "encoder/digits.h"
#include "encoder/time_index_permutation.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace quorvex {

namespace {

// Bit i of a value (0 or more), read in place.
constexpr std::int32_t bit(std::int32_t value, int i) { return (value >> i) & 1; }

} // namespace

std::int32_t startSlot(std::int32_t hour, std::int32_t minutes, std::int32_t meridiem) {
  return 24 * (meridiem - 1) + 2 * (hour % 12) + minutes / 30;
}

std::int32_t permuteTimeIndex(std::int32_t timeIndex) {
  assert(timeIndex >= 1 && timeIndex <= 480);
  if (timeIndex > 192)
    return timeIndex - 1;
  return timeIndexPermutation[static_cast<std::size_t>(timeIndex - 1)];
}

std::int32_t channelIndexBits(std::int32_t channel) {
  // (channel - 1) mod 64 without forming channel - 1, which could overflow.
  return (floorMod(channel, 64) + 63) % 64;
}

PackedTimeChannel packSlotAndChannelIndex(std::int32_t slot, std::int32_t duration,
                                          std::int32_t channelIndex) {
  assert(slot >= 0 && slot <= 47 && duration >= 1 && duration <= 10);
  assert(channelIndex >= 0 && channelIndex <= 63);
  const std::int32_t p = permuteTimeIndex(48 * duration - slot);
  const std::int32_t k = channelIndex;
  // Highest bit first: p8 k5 p7 k4 p6 p5 p4 k3 k2 p3, and p2 k1 p1 k0 p0.
  const std::int32_t topValue = 512 * bit(p, 8) + 256 * bit(k, 5) + 128 * bit(p, 7) +
                                64 * bit(k, 4) + 32 * bit(p, 6) + 16 * bit(p, 5) + 8 * bit(p, 4) +
                                4 * bit(k, 3) + 2 * bit(k, 2) + bit(p, 3);
  const std::int32_t lowValue =
      16 * bit(p, 2) + 8 * bit(k, 1) + 4 * bit(p, 1) + 2 * bit(k, 0) + bit(p, 0);
  return {topValue, lowValue};
}

PackedTimeChannel packTimeAndChannel(std::int32_t hour, std::int32_t minutes, std::int32_t meridiem,
                                     std::int32_t duration, std::int32_t channel) {
  return packSlotAndChannelIndex(startSlot(hour, minutes, meridiem), duration,
                                 channelIndexBits(channel));
}

PackedSources unpackTopAndLow(std::int32_t topValue, std::int32_t lowValue) {
  assert(topValue >= 0 && topValue <= 1023 && lowValue >= 0 && lowValue <= 31);
  const std::int32_t t = topValue;
  const std::int32_t l = lowValue;
  // The packing's layout read backwards: which bit of which value each source bit went to.
  const std::int32_t permutedTimeIndex = 256 * bit(t, 9) + 128 * bit(t, 7) + 64 * bit(t, 5) +
                                         32 * bit(t, 4) + 16 * bit(t, 3) + 8 * bit(t, 0) +
                                         4 * bit(l, 4) + 2 * bit(l, 2) + bit(l, 0);
  const std::int32_t channelIndex =
      32 * bit(t, 8) + 16 * bit(t, 6) + 8 * bit(t, 2) + 4 * bit(t, 1) + 2 * bit(l, 3) + bit(l, 1);
  return {permutedTimeIndex, channelIndex};
}

} // namespace quorvex
