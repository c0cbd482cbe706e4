// The catalogue of the two tools' messages: each whole text once, by its name.
#include "tool/messages.h"

#include "io/catalogue.h"
#include "io/text_fill.h"

#include <array>
#include <cstddef>

namespace quorvex {

namespace {

using Entry = CatalogueEntry<Message, std::string_view>;

constexpr std::array kCatalogue = {
    Entry{Message::FileProblem, "{}: {}"},
    Entry{Message::StandardInput, "standard input"},
    Entry{Message::InputIsOutput, "input file is output file"},
    Entry{Message::OutputClosed, "standard output is closed"},
    Entry{Message::NotRegularFile, "not a regular file"},
    Entry{Message::DanglingLink, "dangling symbolic link"},
    Entry{Message::NoSuchFile, "no such file"},
    Entry{Message::ReadError, "read error"},
    Entry{Message::ReadErrorBecause, "read error: {}"},
    Entry{Message::WriteError, "write error: {}"},
    Entry{Message::OutOfMemory, "out of memory"},
    Entry{Message::InternalError, "internal error"},
    Entry{Message::UnknownOption, "unknown option {}"},
    Entry{Message::AmbiguousOption, "ambiguous option {}"},
    Entry{Message::NeedsAnArgument, "option {} needs an argument"},
    Entry{Message::TakesNoArgument, "option {} takes no argument"},
    Entry{Message::TryHelp, "Try '{} --help'.\n"},
    Entry{Message::TableOrLines, "a table and --lines are two forms: choose one"},
    Entry{Message::TsvOrTable, "--tsv rows and a table are two forms: choose one"},
    Entry{Message::ColumnsNeedTable, "--columns goes with --table, --csv or --delimiter"},
    Entry{Message::ColumnsOfEncode, "--columns names four columns: DATE,START,CHANNEL,LENGTH"},
    Entry{Message::ColumnsOfDecode, "--columns names two columns: DATE,CODE"},
    Entry{Message::ColumnsNameTwice, "--columns names the column {} twice"},
    Entry{Message::DelimiterIsOneCharacter,
          "--delimiter takes one byte, an ASCII character such as ; or |, which is no "
          "quote and no line break"},
    Entry{Message::DateNeedsACode, "a DATE needs at least one CODE"},
    Entry{Message::UpToChannel, "--up-to takes a channel from 100 to 10000"},
    Entry{Message::OperandsOfARecord, "the operands are DATE START CHANNEL LENGTH"},
    Entry{Message::NumberOutOfRange, "number out of range"},
    Entry{Message::MalformedNumber, "malformed number"},
    Entry{Message::BaseOutOfRange, "base out of range"},
    Entry{Message::RepeatCountTooSmall, "repeat count below 1"},
    Entry{Message::SecondRepeatMark, "second '*' in one value"},
    Entry{Message::TextNotNumber, "text where a number belongs"},
    Entry{Message::OnLine, "line {}: {}"},
    Entry{Message::FieldFailure, "{}: {}"},
    Entry{Message::NoCodeAfterDate, "no code after the date"},
    Entry{Message::NoCodeToDecode, "no code to decode"},
    Entry{Message::NoStartAfterDate, "no START after the date"},
    Entry{Message::NoChannelAfterStart, "no CHANNEL after the start"},
    Entry{Message::NoLengthAfterChannel, "no LENGTH after the channel"},
    Entry{Message::TitleTooLong, "title longer than 1000 characters"},
    Entry{Message::TooLongOnceRounded, "longer than 300 minutes once rounded"},
    Entry{Message::StartOffHalfHour, "start not on the half hour (--round records it whole)"},
    Entry{Message::HeaderTooLong, "header line longer than 65536 characters"},
    Entry{Message::NoHeaderLine, "no header line"},
    Entry{Message::HeaderLacksColumn, "the header lacks the column {}"},
    Entry{Message::HeaderNamesTwice, "more than one column of the header stands for {}"},
    Entry{Message::Utf16Table,
          "the table is UTF-16 text: save it as UTF-8 (CSV UTF-8, or Text with UTF-8)"},
    Entry{Message::Utf32Table,
          "the table is UTF-32 text: save it as UTF-8 (CSV UTF-8, or Text with UTF-8)"},
    Entry{Message::Workbook,
          "the table is a workbook (.xlsx or .ods), not text: save it as CSV, or as "
          "Text (tab delimited)"},
    Entry{Message::RowEndsInsideQuotes, "the input ends inside the quotes of a cell"},
    Entry{Message::CellsWhereHeaderHas, "{} cells where the header has {}"},
    Entry{Message::OneCellWhereHeaderHas, "1 cell where the header has {}"},
    Entry{Message::MoreCellsThanHeader,
          "{} cells where the header has {}, so the added cells follow the row's last"},
};

// The check names the last enumerator, so a message added after MoreCellsThanHeader must take its
// place here. It runs at compile time, before a lookup can depend on the table.
static_assert(isCatalogueOf(kCatalogue, Message::MoreCellsThanHeader));

} // namespace

// The views point at string literals, so a text stays valid for the whole run and callers may keep
// it without a copy.
std::string_view messageText(Message message) { return catalogueValue(kCatalogue, message); }

// The error's own value is the index into the table, with no search. mapProblem calls this after
// it has dealt with OpenRefused and with device failures that have an error number, so ReadError
// is reached from there only when that number is 0.
Message mapErrorMessage(InputError error) {
  // Keyed by InputError, in its order: NumberOutOfRange, MalformedNumber, BaseOutOfRange,
  // LineTooLong, OpenRefused, WriteFailed, DeviceFailed, EndOfInput, RepeatCountTooSmall,
  // SecondRepeatMark, TextNotNumber.
  constexpr std::array kMessages = {
      Message::NumberOutOfRange, Message::MalformedNumber, Message::BaseOutOfRange,
      Message::MalformedNumber,  Message::MalformedNumber, Message::MalformedNumber,
      Message::ReadError,        Message::MalformedNumber, Message::RepeatCountTooSmall,
      Message::SecondRepeatMark, Message::TextNotNumber};
  // TextNotNumber is taken as the last InputError, and the table must have one entry for each
  // value up to it. Only the count is compared: when enumerators change places, the entries have
  // to be moved by hand to match.
  static_assert(kMessages.size() == static_cast<std::size_t>(InputError::TextNotNumber) + 1);
  // There is no range check at run time, so error must be one of the enumerators from 0 to
  // TextNotNumber.
  return kMessages[static_cast<std::size_t>(error)];
}

// The values are views, read during the call; the string returned owns its characters, so
// temporaries such as the result of integerText may be passed directly. They go in the order of
// the placeholders: CellsWhereHeaderHas with "5" and "4" gives "5 cells where the header has 4".
std::string messageWith(Message message, std::initializer_list<std::string_view> values) {
  return fillText(messageText(message), values);
}

} // namespace quorvex
