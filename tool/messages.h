// The catalogue of the two tools' messages: each whole text once, by its name, with "{}" where
// a value goes. A message line is "NAME: " and one of them.
#pragma once

#include "io/input_error.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvex {

enum class Message : std::uint8_t {
  // Files and reading
  FileProblem,   // NAME OF THE FILE: what is wrong with it
  StandardInput, // what a message calls the standard input
  InputIsOutput,
  OutputClosed,
  NotRegularFile,
  DanglingLink,
  NoSuchFile,
  ReadError,
  ReadErrorBecause,
  WriteError,
  OutOfMemory,
  InternalError,
  // Options and operands
  UnknownOption,
  AmbiguousOption,
  NeedsAnArgument,
  TakesNoArgument,
  TryHelp,
  TableOrLines,
  TsvOrTable,
  ColumnsNeedTable,
  ColumnsOfEncode,
  ColumnsOfDecode,
  ColumnsNameTwice,
  DelimiterIsOneCharacter,
  DateNeedsACode,
  UpToChannel,
  OperandsOfARecord,
  // A map file's numbers
  NumberOutOfRange,
  MalformedNumber,
  BaseOutOfRange,
  RepeatCountTooSmall,
  SecondRepeatMark,
  TextNotNumber,
  // Listing lines, records and tables
  OnLine,
  FieldFailure,
  NoCodeAfterDate,
  NoCodeToDecode,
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
  Utf32Table,
  Workbook,
  RowEndsInsideQuotes,
  CellsWhereHeaderHas,
  OneCellWhereHeaderHas,
  MoreCellsThanHeader,
};

// The text of a message, its placeholders unfilled.
std::string_view messageText(Message message);

// The message of an error that ends the reading of a map's numbers: a malformed number for
// those that never end one.
Message mapErrorMessage(InputError error);

// The text of a message with its placeholders filled by values, in order.
std::string messageWith(Message message, std::initializer_list<std::string_view> values);

} // namespace quorvex
