// The channel map of a Unix tool: CHANNEL.MAP of the current directory, another file, or none.
#pragma once

#include "dialogue/channel_map.h"

#include <optional>
#include <span>
#include <string_view>

namespace quorvex {

enum class MapChoice { CurrentDirectory, File, None };

// The map that choice names (path for a File), read with quorvex's rules and refusals; nothing
// after writing "NAME: 'FILE': what is wrong" to the standard error. A missing CHANNEL.MAP, or
// none chosen, gives the identity map, as in quorvex; a missing FILE is an error.
// The file is read into buffer (a SourceBuffer's size).
std::optional<ChannelMap> loadChosenMap(std::string_view program, MapChoice choice,
                                        std::string_view path, std::span<char> buffer);

} // namespace quorvex
