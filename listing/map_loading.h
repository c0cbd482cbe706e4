// The channel map of a Unix tool: CHANNEL.MAP of the current directory, another file, or none.
#pragma once

#include <string_view>

namespace quorvex {

enum class MapChoice { CurrentDirectory, File, None };

// Reads the map that choice names (path for a File) into the ChannelMap, with quorvex's rules
// and refusals. False after writing "NAME: 'FILE': what is wrong" to the standard error. A
// missing CHANNEL.MAP gives the identity map, as in quorvex; a missing FILE is an error.
bool loadChosenMap(std::string_view program, MapChoice choice, std::string_view path);

} // namespace quorvex
