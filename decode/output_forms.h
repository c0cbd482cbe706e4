// The output forms of a decoded code: a line for a person to read, a TSV row, and the
// channel list of a table's cell.
#pragma once

#include "quorvex/pluscode.h"
#include "records/output_line.h"
#include "records/recording_code.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quorvex {

inline constexpr std::string_view kTsvHeader = "date\tcode\tstart\tminutes\tchannels\n";

// "12/25/93    2019   8:00 p.m.   60 min  channel 4 or 68", with its line feed. The start is
// in the time question's own terms: 12:00 a.m. is midnight.
OutputLine formatReadableLine(const DecodedCode &decoded);

// "12/25/93<TAB>2019<TAB>20:00<TAB>60<TAB>4,68", with its line feed.
OutputLine formatTsvRow(const DecodedCode &decoded);

// "4,68": the channel answers, separated by commas.
void appendChannelList(OutputLine &line, std::span<const std::int32_t> channels);

} // namespace quorvex
