// The code of one programme of a guide, from its start, its stop and its channel number, or the
// reason why it has none.
#include "xmltv/programme_code.h"

#include "dialogue/channel_map.h"
#include "records/recording_code.h"
#include "xmltv/guide_messages.h"

namespace quorvex {

// The reasons' messages stand in the catalogue in the order of the reasons.
static_assert(static_cast<std::size_t>(GuideMessage::ZoneByName) -
                  static_cast<std::size_t>(GuideMessage::NoChannelNumber) ==
              kNoCodeReasons - 1);
// Fails to compile if a reason is inserted before ZoneByName and kNoCodeReasons is not raised with
// it.
static_assert(static_cast<std::size_t>(NoCodeReason::ZoneByName) == kNoCodeReasons - 1);

std::string_view describeNoCodeReason(NoCodeReason reason) {
  // The reason's number is an offset from the first message: NoStop, 1, picks the message just
  // after NoChannelNumber, so reordering one enum means reordering the other.
  return guideMessageText(static_cast<GuideMessage>(
      static_cast<std::size_t>(GuideMessage::NoChannelNumber) + static_cast<std::size_t>(reason)));
}

std::variant<ProgrammeSpan, NoCodeReason> spanOfProgramme(const GuideTime &start,
                                                          const GuideTime &stop, bool round) {
  // A zone known only by name was counted as offset 0 in utcSeconds, so a length taken from it
  // could be wrong by hours.
  if (start.zoneUnknown || stop.zoneUnknown)
    return NoCodeReason::ZoneByName;
  // Taken between moments, not clock times: 23:30 to 00:30 the next day gives 3600, though
  // secondsOfDay falls from 84600 to 1800.
  const std::int64_t length = stop.utcSeconds - start.utcSeconds;
  if (length <= 0)
    return NoCodeReason::StopNotAfterStart;
  const auto recorded = recordedSpan({start.secondsOfDay, length}, round);
  if (const auto *problem = std::get_if<SpanProblem>(&recorded))
    return *problem == SpanProblem::TooLong ? NoCodeReason::TooLong : NoCodeReason::OffHalfHour;
  const SecondsSpan &span = std::get<SecondsSpan>(recorded);
  return ProgrammeSpan{start.date, static_cast<std::int32_t>(span.start / 60),
                       static_cast<std::int32_t>(span.length / 60)};
}

std::variant<ProgrammeCode, NoCodeReason> codeOfProgramme(std::string_view start,
                                                          std::optional<std::string_view> stop,
                                                          std::optional<std::int32_t> channel,
                                                          bool round, bool toZone,
                                                          const ChannelMap &map) {
  // The first check that fails names the reason, so a programme with neither channel nor stop
  // counts as NoChannelNumber.
  if (!channel)
    return NoCodeReason::NoChannelNumber;
  if (!stop)
    return NoCodeReason::NoStop;
  const std::optional<GuideTime> from = readGuideTime(start, toZone);
  const std::optional<GuideTime> to = readGuideTime(*stop, toZone);
  // A missing start arrives as empty text, which has no eight digits of date, and so ends here,
  // unlike a missing stop.
  if (!from || !to)
    return NoCodeReason::InvalidTime;
  const auto span = spanOfProgramme(*from, *to, round);
  if (const auto *reason = std::get_if<NoCodeReason>(&span))
    return *reason;
  const ProgrammeSpan &s = std::get<ProgrammeSpan>(span);
  const auto [recording, result] =
      encodeRecording(s.date, s.start, s.length, mappedChannel(map, *channel));
  if (result.error == EncodeError::NoCode)
    return NoCodeReason::NoCode;
  // Any encoding error other than NoCode is reported as an invalid time.
  if (!result.ok())
    return NoCodeReason::InvalidTime;
  // Only the start's repeat is passed on; without toZone it stays false.
  return ProgrammeCode{recording, result.code, from->clockRepeats};
}

} // namespace quorvex
