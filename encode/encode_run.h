// quorvex-encode: its options, and the encoding of operands, listing lines or a table.
#pragma once

#include "dialogue/channel_map.h"
#include "io/line_source.h"
#include "tool/tool_options.h"
#include "xmltv/guide_options.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// Its options: a table (--table, --tsv, --csv, --delimiter, --columns), --lines, --round,
// --xmltv with --timezone, --channels and --quiet, and the map options. The operands are
// DATE START [MERIDIEM] CHANNEL LENGTH, or none; with a table or --lines, FILEs; with --xmltv,
// at most the guide's FILE.
struct EncodeOptions : ToolOptions {
  GuideOptions guide;
};

// The options and operands of the arguments after the program's name.
EncodeOptions parseEncodeOptions(std::span<const char *const> arguments);

// Encodes the records of source, listing lines or a table as options have it, to the standard
// output, with a message on the standard error for each record without a code; true when every
// record got one and the output was written. Channels are taken through map.
bool encodeSource(LineSource &source, const EncodeOptions &options, const ChannelMap &map);

// Runs the program on its arguments (without the program's name) and the standard streams;
// gives back the exit status: 0 when every record got a code, 1 when any did not, 2 for a
// usage error.
int runEncode(std::span<const char *const> arguments) noexcept;

} // namespace quorvex
