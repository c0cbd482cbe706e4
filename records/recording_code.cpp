// A recording encoded through the public header, and a code decoded back to its recording and
// the channels that give it.
#include "records/recording_code.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>
#include <memory>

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

ChannelLists channelListsOf(const ChannelMap &map, std::int32_t upTo) {
  assert(upTo >= 100 && upTo <= kHighestListedChannel);
  // 26 KB: off the stack, which a program may have little of.
  const auto answers = std::make_unique<ChannelInversion>();
  invertChannelMap(map, *answers);
  ChannelLists lists;
  for (std::size_t index = 0; index < lists.size(); ++index) {
    const std::span<const std::int32_t> mapped = (*answers)[index].list();
    std::vector<std::int32_t> &list = lists[index];
    list.assign(mapped.begin(), mapped.end());
    // The channels above 100 of this index, which no map turns.
    const auto i = static_cast<std::int32_t>(index);
    std::vector<std::int32_t> all(channelsOfIndex(i, upTo, {}));
    all.resize(std::min(all.size(), channelsOfIndex(i, upTo, all)));
    std::copy_if(all.begin(), all.end(), std::back_inserter(list),
                 [](std::int32_t channel) { return channel > 100; });
  }
  return lists;
}

DecodeError decodeCode(std::int32_t code, const Date &date, const ChannelLists &lists,
                       DecodedCode &decoded) {
  const DecodeResult result = decode(code, date);
  if (!result.ok())
    return result.error;
  const DecodedRecording &recording = result.recording;
  decoded = {date, code, recording, lists[static_cast<std::size_t>(recording.channelIndex)]};
  return DecodeError::None;
}

} // namespace quorvex
