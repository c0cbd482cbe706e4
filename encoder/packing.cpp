// First encoder stage: start time, duration and channel packed into a top and a low value.
#include "encoder/packing.h"

#include "encoder/digits.h"
#include "encoder/time_index_permutation.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace quorvex {

namespace {

// The count low bits of value, lowest first: count times the remainder by 2, then halve.
template <std::size_t Count> std::array<std::int32_t, Count> lowBits(std::int32_t value) {
  std::array<std::int32_t, Count> bits{};
  for (std::int32_t &bit : bits) {
    bit = value % 2;
    value /= 2;
  }
  return bits;
}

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
  const std::int32_t timeIndex = 48 * duration - slot;
  const auto p = lowBits<9>(permuteTimeIndex(timeIndex));
  const auto k = lowBits<6>(channelIndex);
  // Highest bit first: p8 k5 p7 k4 p6 p5 p4 k3 k2 p3, and p2 k1 p1 k0 p0.
  const std::int32_t topValue = 512 * p[8] + 256 * k[5] + 128 * p[7] + 64 * k[4] + 32 * p[6] +
                                16 * p[5] + 8 * p[4] + 4 * k[3] + 2 * k[2] + p[3];
  const std::int32_t lowValue = 16 * p[2] + 8 * k[1] + 4 * p[1] + 2 * k[0] + p[0];
  return {topValue, lowValue};
}

PackedTimeChannel packTimeAndChannel(std::int32_t hour, std::int32_t minutes, std::int32_t meridiem,
                                     std::int32_t duration, std::int32_t channel) {
  return packSlotAndChannelIndex(startSlot(hour, minutes, meridiem), duration,
                                 channelIndexBits(channel));
}

PackedSources unpackTopAndLow(std::int32_t topValue, std::int32_t lowValue) {
  assert(topValue >= 0 && topValue <= 1023 && lowValue >= 0 && lowValue <= 31);
  const auto t = lowBits<10>(topValue);
  const auto l = lowBits<5>(lowValue);
  // The packing's layout read backwards: which bit of which value each source bit went to.
  const std::int32_t permutedTimeIndex = 256 * t[9] + 128 * t[7] + 64 * t[5] + 32 * t[4] +
                                         16 * t[3] + 8 * t[0] + 4 * l[4] + 2 * l[2] + l[0];
  const std::int32_t channelIndex = 32 * t[8] + 16 * t[6] + 8 * t[2] + 4 * t[1] + 2 * l[3] + l[1];
  return {permutedTimeIndex, channelIndex};
}

} // namespace quorvex
