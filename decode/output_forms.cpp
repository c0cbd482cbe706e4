// The output forms of a decoded code: a line for a person to read, a TSV row, and the cells
// of a table's row.
#include "decode/output_forms.h"

namespace quorvex {

// The widths 6 and 3 pad the code and the length, so that the columns of successive lines stay
// aligned whatever their digits.
OutputLine formatReadableLine(const DecodedCode &decoded) {
  OutputLine line;
  appendDate(line, decoded.date);
  appendText(line, "  ");
  appendNumber(line, decoded.code, 6);
  appendText(line, "  ");
  appendTwelveHourTime(line, decoded.recording.start);
  appendText(line, "  ");
  appendNumber(line, decoded.recording.length, 3);
  appendText(line, " min  ");
  const auto channels = decoded.channels;
  // A map can send no channel to a code's index, for instance when two channels share an entry.
  // This branch ends the line with its own line feed, as it returns early.
  if (channels.empty()) {
    appendText(line, "no channel answer gives it\n");
    return line;
  }
  appendText(line, "channel ");
  for (std::size_t i = 0; i < channels.size(); ++i) {
    // Only the last of several channels is joined by "or": 4, 68 and 70 give "4, 68 or 70".
    if (i > 0)
      appendText(line, i + 1 == channels.size() ? " or " : ", ");
    appendNumber(line, channels[i]);
  }
  appendChar(line, '\n');
  return line;
}

// Numbers go in unpadded. With no channels the last field is empty, but its tab stays, so each row
// has five fields.
OutputLine formatTsvRow(const DecodedCode &decoded) {
  OutputLine line;
  appendDate(line, decoded.date);
  appendChar(line, '\t');
  appendNumber(line, decoded.code);
  appendChar(line, '\t');
  appendClock(line, decoded.recording.start);
  appendChar(line, '\t');
  appendNumber(line, decoded.recording.length);
  appendChar(line, '\t');
  appendChannelList(line, decoded.channels);
  appendChar(line, '\n');
  return line;
}

void appendChannelList(OutputLine &line, std::span<const std::int32_t> channels) {
  for (std::size_t i = 0; i < channels.size(); ++i) {
    if (i > 0)
      appendChar(line, ',');
    appendNumber(line, channels[i]);
  }
}

namespace {

// What line holds, as a cell under syntax.
std::string cellOf(OutputLine line, const CellSyntax &syntax) {
  // line is a by-value copy, so quoting it from position 0 leaves the caller's line as it was.
  quoteCellInPlace(line, 0, syntax);
  return std::string(line.view());
}

} // namespace

RecordingCells recordingCellsOf(const ChannelLists &lists, const CellSyntax &syntax) {
  RecordingCells cells;
  for (std::size_t slot = 0; slot < cells.starts.size(); ++slot) {
    OutputLine line;
    // Slot 40 is minute 1200, "20:00".
    appendClock(line, 30 * static_cast<std::int32_t>(slot));
    cells.starts[slot] = cellOf(line, syntax);
  }
  // Lengths start at one half hour, hence the shift by one when storing, which lengthCell must
  // mirror.
  for (std::size_t halfHours = 1; halfHours <= cells.lengths.size(); ++halfHours) {
    OutputLine line;
    appendNumber(line, 30 * static_cast<std::int32_t>(halfHours));
    cells.lengths[halfHours - 1] = cellOf(line, syntax);
  }
  for (std::size_t index = 0; index < cells.channels.size(); ++index) {
    OutputLine line;
    appendChannelList(line, lists[index]);
    cells.channels[index] = cellOf(line, syntax);
  }
  return cells;
}

// The reference points into cells, which must outlive it. The start must lie in 0 to 1439, as the
// index is unchecked.
const std::string &startCell(const RecordingCells &cells, const DecodedRecording &recording) {
  return cells.starts[static_cast<std::size_t>(recording.start / 30)];
}

const std::string &lengthCell(const RecordingCells &cells, const DecodedRecording &recording) {
  // 60 minutes gives index 1; a length under 30 would index outside the array.
  return cells.lengths[static_cast<std::size_t>(recording.length / 30 - 1)];
}

const std::string &channelCell(const RecordingCells &cells, const DecodedRecording &recording) {
  return cells.channels[static_cast<std::size_t>(recording.channelIndex)];
}

} // namespace quorvex
