// The channel and duration questions.
#pragma once

#include <cstdint>

namespace quorvex {

// Sets the last channel and duration answers, which a null answer gives back, to 0.
void resetChannelAnswers();

// Asks until a channel of 1 or more is given; gives back its ChannelMap entry (a channel
// above 100, which the map does not cover, as it was typed).
std::int32_t askChannel();

// Asks until a duration of 1 to 10 half hours is given.
std::int32_t askDuration();

} // namespace quorvex
