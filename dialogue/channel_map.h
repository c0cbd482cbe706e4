// The ChannelMap: the channel numbers the user knows, translated to those that enter a code.
// A value, read from a file by each program and passed to whatever needs it.
#pragma once

#include "io/descriptor_io.h"
#include "io/input_error.h"
#include "io/line_source.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quorvex {

// Entry i of the map, for the channels 1 to 100, is entries[i - 1].
struct ChannelMap {
  std::array<std::int32_t, 100> entries{};
  bool operator==(const ChannelMap &) const = default;
};

// The map of every channel to itself.
ChannelMap identityChannelMap();

// Entry channel (1 to 100) of the map.
std::int32_t channelMapEntry(const ChannelMap &map, std::int32_t channel);

// The number that enters the code for a channel of 1 or more, as quorvex takes it: 1 to 100
// through the map, and above 100, which the map does not cover, the channel itself.
std::int32_t mappedChannel(const ChannelMap &map, std::int32_t channel);

// Applies the (entry, value) pairs read from source to map. Pairs whose entry is outside 1 to
// 100 are passed over. Gives back the error of a malformed number or of a failed read, if one
// ended the reading.
std::optional<InputError> applyChannelMapPairs(LineSource &source, ChannelMap &map);

// How the reading of a map file ended: the map read, missing (the identity map), or refused
// with the error of its opening or of a malformed or unreadable number.
struct ChannelMapReading {
  ChannelMap map = identityChannelMap(); // complete only when there is no error
  bool missing = false;
  std::optional<InputError> error;
  RegularFile opening; // when the file could not be opened (OpenRefused): why
  int readError = 0;   // the errno of a failed read (DeviceFailed)
  // The line of the file (from 1) at which a malformed number ended the reading; 0 for none.
  std::size_t errorLine = 0;
};

// The identity map with the pairs of the file at path applied, quorvex's rules and refusals;
// the file is read into buffer (a SourceBuffer's size).
ChannelMapReading readChannelMapFile(const char *path, std::span<char> buffer);

} // namespace quorvex
