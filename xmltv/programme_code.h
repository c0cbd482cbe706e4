// The code of one programme of a guide, from its start, its stop and its channel number, or the
// reason why it has none.
#pragma once

#include "dialogue/channel_map.h"
#include "xmltv/guide_time.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace quorvex {

// Why a programme gets no code, in the order of the coverage summary.
enum class NoCodeReason {
  NoChannelNumber,
  NoStop,
  OffHalfHour,
  TooLong,
  NoCode,
  InvalidTime,
  StopNotAfterStart,
  InEntity,   // its start tag is in an entity's text, where no byte of it can be written
  ZoneByName, // under --timezone, a zone written as a name whose offset is not known
};
inline constexpr std::size_t kNoCodeReasons = 9;

// "no channel number", "no stop", ...
std::string_view describeNoCodeReason(NoCodeReason reason);

// What a programme's code records.
struct ProgrammeCode {
  Recording recording; // the channel as the code carries it, after CHANNEL.MAP
  std::int32_t code = 0;
  bool clockRepeats = false; // its start is a clock time that the zone shows twice
};

// The start and length in whole seconds of a programme, rounded with round to the half
// hours that hold it, and checked: on the half hour, 30 to 300 minutes.
struct ProgrammeSpan {
  Date date;
  std::int32_t start = 0;  // minutes after midnight
  std::int32_t length = 0; // minutes
};
std::variant<ProgrammeSpan, NoCodeReason> spanOfProgramme(const GuideTime &start,
                                                          const GuideTime &stop, bool round);

// The code of a programme with the times of its start and stop attributes (stop may be
// missing) on the channel that the user knows as channel (1 to 100, or none), through map; with
// toZone, the times converted to the zone in use.
std::variant<ProgrammeCode, NoCodeReason> codeOfProgramme(std::string_view start,
                                                          std::optional<std::string_view> stop,
                                                          std::optional<std::int32_t> channel,
                                                          bool round, bool toZone,
                                                          const ChannelMap &map);

} // namespace quorvex
