// The catalogue of the messages that only the XMLTV forms give: each text once, by its name, with
// "{}" where a value goes.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvex {

enum class GuideMessage : std::uint8_t {
  // The options that go with --xmltv
  XmltvReadsOneFile,
  ZoneAndChannelsNeedXmltv,
  RoundNeedsXmltv,
  QuietNeedsXmltv,
  XmltvOrTable,
  // The --channels file and --timezone
  ChannelsLine,
  NoZoneDatabase,
  UnknownTimeZone,
  DamagedZone,
  // Why a programme has no code, in the order of NoCodeReason
  NoChannelNumber,
  NoStop,
  OffHalfHour,
  TooLong,
  NoCodeOfSixDigits,
  NotAValidTime,
  StopNotAfterStart,
  InAnEntity,
  ZoneByName,
  ClockRepeats,
  ProgrammeReport,
  // The coverage summary
  ProgrammeGotACode,
  ProgrammesGotACode,
  DidNot,
  OldCodesKept,
  OldCodesRemoved,
  RepeatedHour,
  // How a guide's reading ended
  NotWellFormed,
  Utf16Guide,
  Utf32Guide,
  NestedTooDeep,
};

// The text of a message.
std::string_view guideMessageText(GuideMessage message);

} // namespace quorvex
