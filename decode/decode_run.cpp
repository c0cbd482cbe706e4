// quorvex-decode: its options, and the decoding of operands or of listing lines.
#include "decode/decode_run.h"

#include "decode/output_forms.h"
#include "dialogue/channel_answers.h"
#include "io/descriptor_io.h"
#include "io/line_source.h"
#include "io/numbers.h"
#include "quorvex/pluscode.h"
#include "records/code_field.h"
#include "records/date_field.h"
#include "records/field_quoting.h"
#include "records/recording_code.h"
#include "records/refusals.h"
#include "tool/listing_reader.h"
#include "tool/messages.h"
#include "tool/table_run.h"
#include "tool/tool_options.h"
#include "tool/tool_output.h"
#include "tool/tool_run.h"
#include "xmltv/guide_check.h"
#include "xmltv/guide_input.h"
#include "xmltv/guide_messages.h"
#include "xmltv/guide_time.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include <unistd.h>

#ifndef QUORVEX_VERSION
#define QUORVEX_VERSION "unknown"
#endif

namespace quorvex {

namespace {

constexpr std::string_view kName = "quorvex-decode";

constexpr std::string_view kUsage =
    "Usage: quorvex-decode [OPTION]... DATE CODE...\n"
    "  or:  quorvex-decode [OPTION]...   (lines of DATE CODE... on standard input)\n"
    "  or:  quorvex-decode --lines [OPTION]... [FILE]...\n"
    "  or:  quorvex-decode --table|--csv [OPTION]... [FILE]...\n"
    "  or:  quorvex-decode --xmltv [OPTION]... [FILE]\n";

constexpr std::string_view kHelp =
    "Prints the recording that each VCR Plus+ PlusCode stands for on DATE: its start, its\n"
    "length and the channel answers that give it, as quorvex computes them.\n"
    "\n"
    "DATE is mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd. CODE is 1 to 6 digits. Without operands,\n"
    "each line of standard input holds DATE CODE..., separated by blanks, tabs or commas;\n"
    "blank lines and lines starting with # are skipped. A FILE of - is the standard input.\n"
    "\n"
    "  --tsv         tab-separated rows under a header line, for scripts\n"
    "  --lines       read the lines of DATE CODE... from the FILE operands\n"
    "  --table       read and write a table (tab-separated unless told) whose header names\n"
    "                the columns date and code; start, minutes, channels and note columns\n"
    "                are added\n"
    "  --csv         a table of comma-separated cells, as spreadsheets write CSV\n"
    "  --delimiter=C  a table of cells separated by the character C (--delimiter=';')\n"
    "  --columns=DATE,CODE  the header's names for the two columns\n"
    "  --xmltv       check each videoplus code of the XMLTV guide of FILE or standard input\n"
    "                against its programme's start, length and channel\n"
    "  --timezone ZONE  with --xmltv, codes for the local time of ZONE (America/New_York)\n"
    "  --channels FILE  with --xmltv, the channel number of each channel id, a line\n"
    "                \"ID NUMBER\" each, instead of the channels' display names\n"
    "  --round       with --xmltv, the programmes' times rounded to whole half hours\n"
    "  --up-to=N     list each code's channels up to channel N, 100 unless raised (to\n"
    "                10000)\n"
    "  --map FILE    read the channel map from FILE instead of ./CHANNEL.MAP\n"
    "  --no-map      read no channel map: every channel stands for itself\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Exit status: 0 if every code was decoded (with --xmltv: agrees), 1 if any failed, 2 for a\n"
    "usage error.\n"
    "See quorvex-decode(1).\n";

// The columns of a table: those read, and those added to each row.
constexpr std::array<ColumnName, 2> kReadColumns = {ColumnName{"date", {}}, ColumnName{"code", {}}};
constexpr std::array<std::string_view, 4> kAddedColumns = {"start", "minutes", "channels", "note"};

// A run of the tool: what every tool's run holds, its tables and the channels of each index.
struct DecodeRun : ToolRun {
  GuideOptions guide;
  std::int32_t upTo = 100;
  TableRun table;
  ChannelLists channels;
  RecordingCells cells; // of a table's rows
};

// --up-to, as getopt_long gives it back: past the tool's and the guides' own options.
constexpr int kUpTo = 1024;

void reportFailure(DecodeRun &run, std::size_t lineNumber, std::string_view what,
                   std::string_view field, std::size_t fullLength) {
  run.anyFailed = true;
  reportLineFailure(run.output, lineNumber, what, quoteField(field, fullLength), run.input);
}

// Decodes one CODE field for date and writes its row, or reports why it cannot.
void decodeField(DecodeRun &run, const Date &date, std::string_view field, std::size_t fullLength,
                 std::size_t lineNumber) {
  // A field cut to its head is too long to be a code or a date, and its head is none either.
  const std::optional<std::int32_t> code = readPlusCode(field);
  if (!code)
    return reportFailure(run, lineNumber, refusalText(Refusal::NotAPlusCode), field, fullLength);
  DecodedCode decoded;
  if (const DecodeError error = decodeCode(*code, date, run.channels, decoded);
      error != DecodeError::None)
    return reportFailure(run, lineNumber, errorText(error), field, fullLength);
  putOutputLine(run.output, run.options.tsv ? formatTsvRow(decoded) : formatReadableLine(decoded));
}

// The date of a DATE field, or nothing after reporting why it is none.
std::optional<Date> readDateField(DecodeRun &run, std::string_view field, std::size_t fullLength,
                                  std::size_t lineNumber) {
  const auto date = readListingDate(field);
  if (const auto *valid = std::get_if<Date>(&date))
    return *valid;
  reportFailure(run, lineNumber, std::get<std::string_view>(date), field, fullLength);
  return std::nullopt;
}

void decodeOperands(DecodeRun &run, std::span<const std::string_view> operands) {
  const std::string_view dateField = operands.front();
  const std::optional<Date> date = readDateField(run, dateField, dateField.size(), 0);
  if (!date)
    return;
  for (const std::string_view code : operands.subspan(1))
    decodeField(run, *date, code, code.size(), 0);
}

// Where a listing line's fields are kept when they cannot be read where they are.
struct KeptFields {
  ListingField date;
  ListingField code;
};

// Decodes one listing line: a DATE and its CODEs.
void decodeLine(DecodeRun &run, std::size_t lineNumber, ListingLine &line, KeptFields &kept) {
  constexpr Separators kSeparators = Separators::BlanksTabsCommas;
  std::optional<FieldText> dateField = readListingField(line, kept.date, kSeparators);
  if (!dateField || dateField->text.front() == '#')
    return;
  const std::optional<Date> date =
      readDateField(run, dateField->text, dateField->length, lineNumber);
  if (!date)
    return;
  // The date names the line when no code follows it. Reading on into the line's next piece
  // would take the bytes that it views, so then it is kept first.
  if (!line.lastPiece)
    dateField = keepField(kept.date, *dateField);
  bool anyCode = false;
  while (const std::optional<FieldText> codeField =
             readListingField(line, kept.code, kSeparators)) {
    anyCode = true;
    decodeField(run, *date, codeField->text, codeField->length, lineNumber);
  }
  if (!anyCode)
    reportFailure(run, lineNumber, messageText(Message::NoCodeAfterDate), dateField->text,
                  dateField->length);
}

// Decodes the listing lines of source until its end.
void decodeListing(DecodeRun &run, LineSource &source) {
  ListingLine line;
  KeptFields kept;
  for (std::size_t lineNumber = 1; !outputFailed(run.output) && startListingLine(source, line);
       ++lineNumber) {
    decodeLine(run, lineNumber, line, kept);
    finishListingLine(line);
  }
  if (reportReadFailure(run.output, source))
    run.anyFailed = true;
}

// The added cells of a table's row: the recording of its code on its date, or why none.
void decodeRow(DecodeRun &run, TableRun &table, const TableRow &row, std::size_t lineNumber) {
  const ListingField &dateField = row.fields[0];
  const ListingField &codeField = row.fields[1];
  const auto failed = [&](std::string_view what, const ListingField &field) {
    putRowFailure(table, kAddedColumns.size(), lineNumber, what,
                  quoteField(field.text(), field.length));
  };
  // A row without a code, as quorvex-encode leaves a refused one, has nothing to decode: no
  // failure, whatever its date.
  if (codeField.length == 0)
    return putAddedCells(table, {"", "", "", messageText(Message::NoCodeToDecode)});
  const auto date = readListingDate(dateField.complete() ? dateField.text() : "!");
  if (const auto *fault = std::get_if<std::string_view>(&date))
    return failed(*fault, dateField);
  const std::optional<std::int32_t> code =
      readPlusCode(codeField.complete() ? codeField.text() : "!");
  if (!code)
    return failed(refusalText(Refusal::NotAPlusCode), codeField);
  DecodedCode decoded;
  if (const DecodeError error = decodeCode(*code, std::get<Date>(date), run.channels, decoded);
      error != DecodeError::None)
    return failed(errorText(error), codeField);
  const DecodedRecording &recording = decoded.recording;
  putQuotedCells(table, {startCell(run.cells, recording), lengthCell(run.cells, recording),
                         channelCell(run.cells, recording), ""}); // no note
}

// Decodes one input: a table, or listing lines under the TSV header if there is one.
void decodeInput(DecodeRun &run, LineSource &source) {
  if (run.options.table) {
    copyTable(run.table, source, run.input, {kReadColumns, kAddedColumns},
              [&run](TableRun &table, const TableRow &row, std::size_t lineNumber) {
                decodeRow(run, table, row, lineNumber);
              });
    run.anyFailed = run.anyFailed || run.table.anyFailed;
    if (reportReadFailure(run.output, source))
      run.anyFailed = true;
  } else {
    decodeListing(run, source);
  }
}

} // namespace

DecodeOptions parseDecodeOptions(std::span<const char *const> arguments) {
  using enum ToolOption;
  DecodeOptions options;
  std::vector<option> entries =
      guideOptionEntries({GuideOption::Xmltv, GuideOption::TimeZone, GuideOption::Channels});
  entries.push_back({"up-to", required_argument, nullptr, kUpTo});
  std::optional<std::string_view> upTo;
  static_cast<ToolOptions &>(options) = parseToolOptions(
      kName, arguments,
      {Tsv, Table, Csv, Delimiter, Columns, Lines, Round, Map, NoMap, Help, Version},
      {entries, [&](int value, std::string_view argument) {
         if (value == kUpTo)
           upTo = argument;
         else
           takeGuideOption(options.guide, value, argument);
       }});
  if (upTo) {
    const std::optional<std::int32_t> highest = readWholeNumber(*upTo);
    if (highest && *highest >= 100 && *highest <= kHighestUpTo)
      options.upTo = *highest;
    else if (options.usageError.empty())
      options.usageError = messageText(Message::UpToChannel);
  }
  if (options.usageError.empty())
    options.usageError =
        guideUsageError(options.guide, options.table || options.lines, options.operands.size());
  if (options.usageError.empty())
    options.usageError = formUsageError(options);
  if (!options.usageError.empty())
    return options;
  const std::string columns =
      columnsProblem(options.columns, kReadColumns.size(), messageText(Message::ColumnsOfDecode));
  if (options.guide.xmltv)
    options.usageError = timeZoneProblem(options.guide.timezone);
  else if (options.round)
    options.usageError = guideMessageText(GuideMessage::RoundNeedsXmltv);
  else if (options.table && options.tsv)
    options.usageError = messageText(Message::TsvOrTable);
  else if (!columns.empty())
    options.usageError = columns;
  else if (!options.table && !options.lines && options.operands.size() == 1)
    options.usageError = messageText(Message::DateNeedsACode);
  return options;
}

namespace {

// Checks the codes of the guide of FILE (or of standard input).
int checkGuide(DecodeRun &run) {
  GuideCheckOptions check;
  check.map = run.map;
  check.tsv = run.options.tsv;
  check.round = run.options.round;
  check.toZone = run.guide.timezone.has_value();
  return readGuideOfOptions(run, run.guide, check.channels,
                            [&](int fd, std::string_view name, GuideOutput &output) {
                              return checkGuideCodes(fd, name, check, run.channels, output);
                            });
}

// What the run decodes once its options and map are read: a guide, the operands, or the
// listing lines or tables of the inputs.
int decodeAll(DecodeRun &run) {
  run.table =
      startTableRun(run.output, run.options.delimiter, run.options.columns, kReadColumns.size());
  run.channels = channelListsOf(run.map, run.upTo);
  if (run.options.table)
    run.cells = recordingCellsOf(run.channels, run.table.syntax);
  if (run.guide.xmltv)
    return checkGuide(run);
  if (run.options.tsv)
    putOutput(run.output, kTsvHeader);
  readOperandsOrInputs(
      run, [&run](std::span<const std::string_view> operands) { decodeOperands(run, operands); },
      [&run](LineSource &source) { decodeInput(run, source); });
  return 0;
}

} // namespace

int runDecode(std::span<const char *const> arguments) noexcept {
  return runTool(kName, [arguments] {
    const auto run = std::make_unique<DecodeRun>();
    const DecodeOptions options = parseDecodeOptions(arguments);
    run->options = options;
    run->guide = options.guide;
    run->upTo = options.upTo;
    const bool readsInputs = options.guide.xmltv || !operandsAreARecord(options);
    return runToolOutline(*run, {kName, kUsage, kHelp, QUORVEX_VERSION}, readsInputs,
                          [&run] { return decodeAll(*run); });
  });
}

} // namespace quorvex
