// First encoder stage: start time, duration and channel packed into a top and a low value.
#include "encoder/packing.h"

#include "encoder/digits.h"
#include "encoder/time_index_permutation.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace quorvex {

namespace {

// Bit layout of both values over one 15-bit source word: the nine bits of the permuted time
// index at positions 0 to 8, the six channel bits at positions 9 to 14. Entry i names the
// source bit that becomes bit i of the value.
constexpr std::array<std::int32_t, 10> kTopValueSources = {3, 11, 12, 4, 5, 6, 13, 7, 14, 8};
constexpr std::array<std::int32_t, 5> kLowValueSources = {0, 9, 1, 10, 2};

template <std::size_t N>
constexpr std::int32_t gatherBits(std::int32_t source, const std::array<std::int32_t, N> &layout) {
  std::int32_t value = 0;
  for (std::size_t i = 0; i < N; ++i)
    value |= ((source >> layout[i]) & 1) << i;
  return value;
}

// The packing split by source: time bits and channel bits land in disjoint bits of each value,
// so each value is the OR of one entry of each table.
template <std::size_t Size, std::size_t N>
constexpr std::array<std::int16_t, Size> bitTable(std::int32_t shift,
                                                  const std::array<std::int32_t, N> &layout) {
  std::array<std::int16_t, Size> table{};
  for (std::size_t i = 0; i < Size; ++i)
    table[i] = static_cast<std::int16_t>(gatherBits(static_cast<std::int32_t>(i) << shift, layout));
  return table;
}

constexpr auto kTopOfTime = bitTable<512>(0, kTopValueSources);
constexpr auto kLowOfTime = bitTable<512>(0, kLowValueSources);
constexpr auto kTopOfChannel = bitTable<64>(9, kTopValueSources);
constexpr auto kLowOfChannel = bitTable<64>(9, kLowValueSources);

std::int32_t permuteTimeIndex(std::int32_t timeIndex) {
  assert(timeIndex >= 1 && timeIndex <= 480);
  if (timeIndex > 192)
    return timeIndex - 1;
  return timeIndexPermutation[static_cast<std::size_t>(timeIndex - 1)];
}

template <std::size_t N>
std::int32_t scatterBits(std::int32_t value, const std::array<std::int32_t, N> &layout) {
  std::int32_t source = 0;
  for (std::size_t i = 0; i < N; ++i)
    source |= ((value >> i) & 1) << layout[i];
  return source;
}

} // namespace

std::int32_t startSlot(std::int32_t hour, std::int32_t minutes, std::int32_t meridiem) {
  return 24 * (meridiem - 1) + 2 * (hour % 12) + minutes / 30;
}

std::int32_t channelIndexBits(std::int32_t channel) {
  // (channel - 1) mod 64 without forming channel - 1, which could overflow.
  return (floorMod(channel, 64) + 63) % 64;
}

PackedTimeChannel packSlotAndChannelIndex(std::int32_t slot, std::int32_t duration,
                                          std::int32_t channelIndex) {
  assert(slot >= 0 && slot <= 47 && duration >= 1 && duration <= 10);
  assert(channelIndex >= 0 && channelIndex <= 63);
  const auto time = static_cast<std::size_t>(permuteTimeIndex(48 * duration - slot));
  const auto channel = static_cast<std::size_t>(channelIndex);
  return {kTopOfTime[time] | kTopOfChannel[channel], kLowOfTime[time] | kLowOfChannel[channel]};
}

PackedTimeChannel packTimeAndChannel(std::int32_t hour, std::int32_t minutes, std::int32_t meridiem,
                                     std::int32_t duration, std::int32_t channel) {
  return packSlotAndChannelIndex(startSlot(hour, minutes, meridiem), duration,
                                 channelIndexBits(channel));
}

PackedSources unpackTopAndLow(std::int32_t topValue, std::int32_t lowValue) {
  assert(topValue >= 0 && topValue <= 1023 && lowValue >= 0 && lowValue <= 31);
  const std::int32_t source =
      scatterBits(topValue, kTopValueSources) | scatterBits(lowValue, kLowValueSources);
  return {source & 511, source >> 9};
}

} // namespace quorvex
