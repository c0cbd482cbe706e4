// The ChannelMap: the channel numbers the user knows, translated to those that enter a code.
#pragma once

#include "console/byte_source.h"

#include <cstdint>

namespace quorvex {

// Sets the map to the identity, then applies CHANNEL.MAP from the current directory if it
// exists. A file that cannot be opened or read ends the program with its report.
void loadChannelMap();

// Sets the map to the identity, then applies the (entry, value) pairs read from source. Pairs
// whose entry is outside 1 to 100 are passed over.
void applyChannelMapPairs(ByteSource &source);

// Entry channel (1 to 100) of the map.
std::int32_t channelMapEntry(std::int32_t channel);

} // namespace quorvex
