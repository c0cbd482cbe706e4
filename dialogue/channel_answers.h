// The channel answers that give a code's channel bits, through the ChannelMap.
#pragma once

#include "dialogue/channel_map.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvex {

// Channel answers in increasing order.
struct ChannelAnswers {
  std::array<std::int32_t, 100> channels{};
  std::size_t count = 0;
  std::span<const std::int32_t> list() const { return {channels.data(), count}; }
};

// The answers from 1 to 100 whose entry in map the encoder reduces to channelIndex (0 to 63).
ChannelAnswers findChannelAnswers(const ChannelMap &map, std::int32_t channelIndex);

// The answers of every channel index 0 to 63, found once for a run, since the map is fixed.
using ChannelInversion = std::array<ChannelAnswers, 64>;
void invertChannelMap(const ChannelMap &map, ChannelInversion &inversion);

} // namespace quorvex
