// The catalogue of the two tools' messages: each whole text once, by its name.
#include "tool/messages.h"

#include "io/text_fill.h"

#include <array>
#include <cstddef>

namespace quorvex {

namespace {

struct CatalogueEntry {
  Message name;
  // cppcheck-suppress unusedStructMember ; read by messageText, through the array
  std::string_view text;
};

constexpr std::array kCatalogue = {
    CatalogueEntry{Message::FileProblem, "{}: {}"},
    CatalogueEntry{Message::StandardInput, "standard input"},
    CatalogueEntry{Message::InputIsOutput, "input file is output file"},
    CatalogueEntry{Message::OutputClosed, "standard output is closed"},
    CatalogueEntry{Message::NotRegularFile, "not a regular file"},
    CatalogueEntry{Message::DanglingLink, "dangling symbolic link"},
    CatalogueEntry{Message::NoSuchFile, "no such file"},
    CatalogueEntry{Message::ReadError, "read error"},
    CatalogueEntry{Message::ReadErrorBecause, "read error: {}"},
    CatalogueEntry{Message::WriteError, "write error: {}"},
    CatalogueEntry{Message::OutOfMemory, "out of memory"},
    CatalogueEntry{Message::InternalError, "internal error"},
    CatalogueEntry{Message::UnknownOption, "unknown option {}"},
    CatalogueEntry{Message::AmbiguousOption, "ambiguous option {}"},
    CatalogueEntry{Message::NeedsAnArgument, "option {} needs an argument"},
    CatalogueEntry{Message::TakesNoArgument, "option {} takes no argument"},
    CatalogueEntry{Message::TryHelp, "Try '{} --help'.\n"},
    CatalogueEntry{Message::TableOrLines, "a table and --lines are two forms: choose one"},
    CatalogueEntry{Message::TsvOrTable, "--tsv rows and a table are two forms: choose one"},
    CatalogueEntry{Message::ColumnsNeedTable, "--columns goes with --table, --csv or --delimiter"},
    CatalogueEntry{Message::ColumnsOfEncode,
                   "--columns names four columns: DATE,START,CHANNEL,LENGTH"},
    CatalogueEntry{Message::ColumnsOfDecode, "--columns names two columns: DATE,CODE"},
    CatalogueEntry{Message::ColumnsNameTwice, "--columns names the column {} twice"},
    CatalogueEntry{Message::DelimiterIsOneCharacter,
                   "--delimiter takes one byte, an ASCII character such as ; or |, which is no "
                   "quote and no line break"},
    CatalogueEntry{Message::DateNeedsACode, "a DATE needs at least one CODE"},
    CatalogueEntry{Message::UpToChannel, "--up-to takes a channel from 100 to 10000"},
    CatalogueEntry{Message::OperandsOfARecord, "the operands are DATE START CHANNEL LENGTH"},
    CatalogueEntry{Message::NumberOutOfRange, "number out of range"},
    CatalogueEntry{Message::MalformedNumber, "malformed number"},
    CatalogueEntry{Message::BaseOutOfRange, "base out of range"},
    CatalogueEntry{Message::RepeatCountTooSmall, "repeat count below 1"},
    CatalogueEntry{Message::SecondRepeatMark, "second '*' in one value"},
    CatalogueEntry{Message::TextNotNumber, "text where a number belongs"},
    CatalogueEntry{Message::OnLine, "line {}: {}"},
    CatalogueEntry{Message::FieldFailure, "{}: {}"},
    CatalogueEntry{Message::NoCodeAfterDate, "no code after the date"},
    CatalogueEntry{Message::NoCodeToDecode, "no code to decode"},
    CatalogueEntry{Message::NoStartAfterDate, "no START after the date"},
    CatalogueEntry{Message::NoChannelAfterStart, "no CHANNEL after the start"},
    CatalogueEntry{Message::NoLengthAfterChannel, "no LENGTH after the channel"},
    CatalogueEntry{Message::TitleTooLong, "title longer than 1000 characters"},
    CatalogueEntry{Message::TooLongOnceRounded, "longer than 300 minutes once rounded"},
    CatalogueEntry{Message::StartOffHalfHour,
                   "start not on the half hour (--round records it whole)"},
    CatalogueEntry{Message::HeaderTooLong, "header line longer than 65536 characters"},
    CatalogueEntry{Message::NoHeaderLine, "no header line"},
    CatalogueEntry{Message::HeaderLacksColumn, "the header lacks the column {}"},
    CatalogueEntry{Message::HeaderNamesTwice, "more than one column of the header stands for {}"},
    CatalogueEntry{Message::Utf16Table,
                   "the table is UTF-16 text: save it as UTF-8 (CSV UTF-8, or Text with UTF-8)"},
    CatalogueEntry{Message::Utf32Table,
                   "the table is UTF-32 text: save it as UTF-8 (CSV UTF-8, or Text with UTF-8)"},
    CatalogueEntry{Message::Workbook,
                   "the table is a workbook (.xlsx or .ods), not text: save it as CSV, or as "
                   "Text (tab delimited)"},
    CatalogueEntry{Message::RowEndsInsideQuotes, "the input ends inside the quotes of a cell"},
    CatalogueEntry{Message::CellsWhereHeaderHas, "{} cells where the header has {}"},
    CatalogueEntry{Message::OneCellWhereHeaderHas, "1 cell where the header has {}"},
    CatalogueEntry{Message::MoreCellsThanHeader,
                   "{} cells where the header has {}, so the added cells follow the row's last"},
};

constexpr bool eachEntryAtItsName() {
  for (std::size_t i = 0; i < kCatalogue.size(); ++i)
    if (kCatalogue[i].name != static_cast<Message>(i))
      return false;
  return true;
}
static_assert(eachEntryAtItsName());
static_assert(kCatalogue.size() == static_cast<std::size_t>(Message::MoreCellsThanHeader) + 1);

} // namespace

std::string_view messageText(Message message) {
  return kCatalogue[static_cast<std::size_t>(message)].text;
}

Message mapErrorMessage(InputError error) {
  // Keyed by InputError, in its order: NumberOutOfRange, MalformedNumber, BaseOutOfRange,
  // LineTooLong, OpenRefused, WriteFailed, DeviceFailed, EndOfInput, RepeatCountTooSmall,
  // SecondRepeatMark, TextNotNumber.
  constexpr std::array kMessages = {
      Message::NumberOutOfRange, Message::MalformedNumber, Message::BaseOutOfRange,
      Message::MalformedNumber,  Message::MalformedNumber, Message::MalformedNumber,
      Message::ReadError,        Message::MalformedNumber, Message::RepeatCountTooSmall,
      Message::SecondRepeatMark, Message::TextNotNumber};
  static_assert(kMessages.size() == static_cast<std::size_t>(InputError::TextNotNumber) + 1);
  return kMessages[static_cast<std::size_t>(error)];
}

std::string messageWith(Message message, std::initializer_list<std::string_view> values) {
  return fillText(messageText(message), values);
}

} // namespace quorvex
