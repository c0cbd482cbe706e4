// A recording encoded through the public header, and a code decoded back to its recording and
// the channels that give it: the one place where the dialogue, the tools and the guides do so.
#pragma once

#include "dialogue/channel_answers.h"
#include "quorvex/pluscode.h"
#include "records/half_hours.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace quorvex {

// A recording as a recorder is told it, with its code or why it has none.
struct CodedRecording {
  Recording recording;
  EncodeResult result;
};

// The recording of start and length (minutes) on date, on the channel that the recorder knows
// (after any map), and its code. Inline: each pass, record and programme is encoded through it.
inline CodedRecording encodeRecording(const Date &date, std::int32_t start, std::int32_t length,
                                      std::int32_t channel) {
  // Made in the place of the result: a copy of a recording built a field at a time stalls
  // on the wide load that reads it back.
  CodedRecording coded{{date, start, length, channel}, {}};
  coded.result = encode(coded.recording);
  return coded;
}

// What keeps a stretch of a day from being a recording.
enum class SpanProblem : std::uint8_t { StartOffHalfHour, LengthOffHalfHour, TooLong };

// span as a recording holds it: with round, moved out to the half hours that hold it; without,
// refused when its start or its length is off the half hour. Then no longer than ten half hours.
std::variant<SecondsSpan, SpanProblem> recordedSpan(const SecondsSpan &span, bool round);

// What a code records on a date, and the channel answers that give it; or why it records
// nothing.
struct DecodedCode {
  Date date;
  std::int32_t code = 0;
  DecodedRecording recording;
  std::span<const std::int32_t> channels; // in increasing order
};

// The channels that give each channel index 0 to 63, in increasing order: the answers 1 to
// 100 through the map, then the channels above 100, which enter a code as themselves, up to
// upTo (100 or more).
// upTo is at most kHighestListedChannel, whose lists a line has room for.
inline constexpr std::int32_t kHighestListedChannel = 10'000;
using ChannelLists = std::array<std::vector<std::int32_t>, 64>;
ChannelLists channelListsOf(const ChannelMap &map, std::int32_t upTo);

// The recording of code on date into decoded, with its channels among lists; or why there is
// none.
DecodeError decodeCode(std::int32_t code, const Date &date, const ChannelLists &lists,
                       DecodedCode &decoded);

} // namespace quorvex
