// The two output forms of a decoded code: a line for a person to read, and a TSV row.
#include "decode/output_forms.h"

namespace quorvex {

// An OutputLine is filled field by field and closed with its line feed. The readable form gives
// code and length a fixed width to keep columns aligned and puts the channels into words, while
// the TSV form writes bare values between tabs and leaves its last cell to appendChannelList.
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
  if (channels.empty()) {
    appendText(line, "no channel answer gives it\n");
    return line;
  }
  appendText(line, "channel ");
  for (std::size_t i = 0; i < channels.size(); ++i) {
    // The last answer is joined by " or ", the earlier ones by commas: 4, 36 and 68 give "4, 36 or
    // 68".
    if (i > 0)
      appendText(line, i + 1 == channels.size() ? " or " : ", ");
    appendNumber(line, channels[i]);
  }
  appendChar(line, '\n');
  return line;
}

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
  // With no answers this cell stays empty, but the tab before it keeps the row at five columns.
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

} // namespace quorvex
