// First encoder stage: start time, duration and channel packed into a top and a low value.
#include "encoder/packing.h"

#include "encoder/digits.h"
#include "encoder/time_index_permutation.h"
#include "quorvex/pluscode.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <optional>

namespace quorvex {

namespace {

// The layout places every bit on its own, so a packing is the sum of where the bits of p go
// and where those of k go, and an unpacking the sum of what the top and the low value hold.
// These tables hold each part, made from the layout once when the program is compiled:
// placing the fifteen bits one by one took about 55 instructions more a code, both ways
// (callgrind, make bench). The test Packing.TablesGiveTheLayout compares them with it.
template <typename Part, std::size_t count, typename MakePart>
constexpr std::array<Part, count> tableOf(MakePart makePart) {
  std::array<Part, count> table{};
  for (std::size_t i = 0; i < count; ++i)
    table[i] = makePart(static_cast<std::int32_t>(i));
  return table;
}

constexpr auto kPlacesOfTime =
    tableOf<PackedTimeChannel, 512>([](std::int32_t p) { return placeBits(p, 0); });
constexpr auto kPlacesOfChannel =
    tableOf<PackedTimeChannel, 64>([](std::int32_t k) { return placeBits(0, k); });
constexpr auto kSourcesOfTop =
    tableOf<PackedSources, 1024>([](std::int32_t t) { return takeBits(t, 0); });
constexpr auto kSourcesOfLow =
    tableOf<PackedSources, 32>([](std::int32_t l) { return takeBits(0, l); });

} // namespace

std::int32_t startSlot(std::int32_t hour, std::int32_t minutes, std::int32_t meridiem) {
  // The 12-hour terms are read by the one rule of the time of day.
  const std::optional<std::int32_t> start = minutesAfterMidnight({hour, minutes, meridiem == 2});
  assert(start);
  return start.value_or(0) / 30;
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
  const PackedTimeChannel time =
      kPlacesOfTime[static_cast<std::size_t>(permuteTimeIndex(48 * duration - slot))];
  const PackedTimeChannel channel = kPlacesOfChannel[static_cast<std::size_t>(channelIndex)];
  return {time.topValue + channel.topValue, time.lowValue + channel.lowValue};
}

PackedTimeChannel packTimeAndChannel(std::int32_t hour, std::int32_t minutes, std::int32_t meridiem,
                                     std::int32_t duration, std::int32_t channel) {
  return packSlotAndChannelIndex(startSlot(hour, minutes, meridiem), duration,
                                 channelIndexBits(channel));
}

PackedSources unpackTopAndLow(std::int32_t topValue, std::int32_t lowValue) {
  assert(topValue >= 0 && topValue <= 1023 && lowValue >= 0 && lowValue <= 31);
  const PackedSources top = kSourcesOfTop[static_cast<std::size_t>(topValue)];
  const PackedSources low = kSourcesOfLow[static_cast<std::size_t>(lowValue)];
  return {top.permutedTimeIndex + low.permutedTimeIndex, top.channelIndex + low.channelIndex};
}

} // namespace quorvex
