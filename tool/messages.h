// The catalogue of the two tools' messages: each text once, by its name.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvex {

enum class Message : std::uint8_t {
  // Running and reading
  InputIsOutput,
  ReadError,
  WriteError,
  OutOfMemory,
  InternalError,
  NoSuchFile,
  // Options and operands
  UnknownOption,
  AmbiguousOption,
  OptionWord,
  NeedsAnArgument,
  TakesNoArgument,
  TryHelp,
  HelpOption,
  XmltvReadsOneFile,
  ZoneAndChannelsNeedXmltv,
  RoundNeedsXmltv,
  QuietNeedsXmltv,
  XmltvOrTable,
  TableOrLines,
  TsvOrTable,
  ColumnsNeedTable,
  ColumnsOfEncode,
  ColumnsOfDecode,
  DelimiterIsOneCharacter,
  DateNeedsACode,
  OperandsOfARecord,
  UnknownTimeZone,
  // A map file
  NumberOutOfRange,
  BaseOutOfRange,
  TextNotNumber,
  RepeatCountTooSmall,
  SecondRepeatMark,
  MalformedNumber,
  // Listing lines, records and tables
  Line,
  NoCodeAfterDate,
  NoStartAfterDate,
  NoChannelAfterStart,
  NoLengthAfterChannel,
  TitleTooLong,
  TooLongOnceRounded,
  StartOffHalfHour,
  HeaderTooLong,
  NoHeaderLine,
  HeaderLacksColumn,
  HeaderNamesTwice,
  Utf16Table,
  RowEndsInsideQuotes,
  CellsWhereHeaderHas,
  // Guides
  NotIdNumber,
  NoChannelNumber,
  NoStop,
  OffHalfHour,
  TooLong,
  NoCodeOfSixDigits,
  NotAValidTime,
  InAnEntity,
  ZoneByName,
  ProgrammeGotACode,
  ProgrammesGotACode,
  DidNot,
  OldCodesKept,
  OldCodesRemoved,
  RepeatedHour,
  ClockRepeats,
  Utf16Guide,
  NestedTooDeep,
  NoZoneDatabase,
  InstallTzdata,
};

// The text of a message.
std::string_view messageText(Message message);

} // namespace quorvex
