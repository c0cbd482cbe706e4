// The output forms of a decoded code: a line for a person to read, a TSV row, and the cells
// of a table's row.
#pragma once

#include "quorvex/pluscode.h"
#include "records/output_line.h"
#include "records/recording_code.h"
#include "tool/table_cells.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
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

// The cells that a decoded row of a table adds, formatted and quoted once for a run: a code
// stands for one of 48 starts, 10 lengths and 64 channel lists, and each row takes its three.
// Formatting them row by row cost a row about 280 instructions and 13% of its time.
struct RecordingCells {
  std::array<std::string, 48> starts;   // by half hour of the day: "20:00"
  std::array<std::string, 10> lengths;  // by half hours, 1 to 10: "60"
  std::array<std::string, 64> channels; // by channel index, as appendChannelList lists them
};

// The cells of the run's channel lists, under syntax.
RecordingCells recordingCellsOf(const ChannelLists &lists, const CellSyntax &syntax);

// The start, length and channel cells of recording.
const std::string &startCell(const RecordingCells &cells, const DecodedRecording &recording);
const std::string &lengthCell(const RecordingCells &cells, const DecodedRecording &recording);
const std::string &channelCell(const RecordingCells &cells, const DecodedRecording &recording);

} // namespace quorvex
