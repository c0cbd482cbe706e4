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

} // namespace quorvex
