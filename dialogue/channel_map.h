// The ChannelMap: the channel numbers the user knows, translated to those that enter a code.
#pragma once

#include "io/line_source.h"
#include "console/fatal_error.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvex {

// Sets the map to the identity, then applies CHANNEL.MAP from the current directory if it
// exists. A file that cannot be opened or read ends the program with its report.
void loadChannelMap();

// How the reading of a map file ended: read, missing (the identity map), or refused with the
// error of its opening or of a malformed or unreadable number.
struct ChannelMapReading {
  bool missing = false;
  std::optional<InputError> error;
  // When the file could not be opened (OpenRefused): why, in a few words ("Permission denied",
  // "not a regular file", "dangling symbolic link").
  std::string_view openProblem;
};

// Sets the map to the identity, then applies the file at path, with the rules and refusals of
// loadChannelMap; the map is complete only when no error is given back.
ChannelMapReading readChannelMapFile(const char *path);

// Sets the map to the identity, then applies the (entry, value) pairs read from source. Pairs
// whose entry is outside 1 to 100 are passed over. Gives back the error of a malformed number
// or of a failed read, if one ended the reading.
std::optional<InputError> applyChannelMapPairs(LineSource &source);

// Entry channel (1 to 100) of the map; the identity until a map is read.
std::int32_t channelMapEntry(std::int32_t channel);

} // namespace quorvex
