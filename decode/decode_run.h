// quorvex-decode: its options, and the decoding of operands or of listing lines.
#pragma once

#include "records/recording_code.h"
#include "tool/tool_options.h"
#include "xmltv/guide_options.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// Its options: --tsv, a table, --lines, --xmltv with --timezone, --channels and --round, and
// the map options. The operands are DATE CODE..., or none; with a table or --lines, FILEs; with
// --xmltv, at most the guide's FILE.
struct DecodeOptions : ToolOptions {
  GuideOptions guide;
  std::int32_t upTo = 100; // --up-to: the highest channel listed
};

// The highest channel that --up-to may ask for.
inline constexpr std::int32_t kHighestUpTo = kHighestListedChannel;

// The options and operands of the arguments after the program's name.
DecodeOptions parseDecodeOptions(std::span<const char *const> arguments);

// Runs the program on its arguments (without the program's name) and the standard streams;
// gives back the exit status: 0 when every code was decoded, 1 when any failed, 2 for a usage
// error.
int runDecode(std::span<const char *const> arguments) noexcept;

} // namespace quorvex
