// What both XMLTV modes read before the guide: its channels file, if any, and the guide
// itself, from a file or the standard input.
#pragma once

#include "tool/tool_options.h"
#include "xmltv/channel_table.h"

#include <functional>
#include <optional>
#include <string_view>

namespace quorvex {

// The channel table of a --channels file into channels (nothing is read for an empty path);
// false after writing "NAME: 'FILE': what is wrong".
bool loadChannelsOption(std::string_view program, std::string_view path,
                        std::optional<ChannelTable> &channels);

// Reads the guide that a tool's options name: the --channels file into channels and the time
// zone of --timezone first, then read(fd, name) on FILE, the first operand, or on the standard
// input. The status of read, or 1 after writing why the guide cannot be read.
int readGuideOfOptions(std::string_view program, const ToolOptions &options,
                       std::optional<ChannelTable> &channels,
                       const std::function<int(int fd, std::string_view name)> &read);

} // namespace quorvex
