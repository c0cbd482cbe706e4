// What both XMLTV modes read before the guide: its channels file, if any, and the guide
// itself, from a file or the standard input.
#pragma once

#include "xmltv/channel_table.h"

#include <optional>
#include <string_view>

namespace quorvex {

// The channel table of a --channels file into channels (nothing is read for an empty path);
// false after writing "NAME: 'FILE': what is wrong".
bool loadChannelsOption(std::string_view program, std::string_view path,
                        std::optional<ChannelTable> &channels);

// The descriptor of the guide: path opened, or the standard input for no path; -1 after
// writing why it cannot be read (a file that does not open, or one that is the standard
// output's file). A descriptor other than the standard input is the caller's to close.
int openGuideInput(std::string_view program, std::optional<std::string_view> path);

} // namespace quorvex
