// A recording encoded through the public header, and a code decoded back to its recording and
// the channels that give it.
#include "records/recording_code.h"

#include <cstddef>

namespace quorvex {

std::variant<SecondsSpan, SpanProblem> recordedSpan(const SecondsSpan &span, bool round) {
  SecondsSpan recorded = span;
  if (round)
    recorded = roundToHalfHours(span);
  else if (span.start % kHalfHourSeconds != 0)
    return SpanProblem::StartOffHalfHour;
  else if (span.length % kHalfHourSeconds != 0)
    return SpanProblem::LengthOffHalfHour;
  if (recorded.length > kLongestRecordingSeconds)
    return SpanProblem::TooLong;
  return recorded;
}

DecodeError decodeCode(std::int32_t code, const Date &date, const ChannelInversion &answers,
                       DecodedCode &decoded) {
  const DecodeResult result = decode(code, date);
  if (!result.ok())
    return result.error;
  const DecodedRecording &recording = result.recording;
  decoded = {date, code, recording,
             answers[static_cast<std::size_t>(recording.channelIndex)].list()};
  return DecodeError::None;
}

} // namespace quorvex
