// The channel map of quorvex, and the channel and duration questions.
#pragma once

#include "dialogue/channel_map.h"

#include <cstdint>

namespace quorvex {

// The identity map with CHANNEL.MAP of the current directory applied, if it exists. A file
// that cannot be opened or read ends the program with its report.
ChannelMap loadChannelMap();

// Sets the last channel and duration answers, which a null answer gives back, to 0.
void resetChannelAnswers();

// Asks until a channel of 1 or more is given; gives back its entry in map (a channel above
// 100, which the map does not cover, as it was typed).
std::int32_t askChannel(const ChannelMap &map);

// Asks until a duration of 1 to 10 half hours is given.
std::int32_t askDuration();

} // namespace quorvex
