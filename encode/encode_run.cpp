// quorvex-encode: its options, and the encoding of operands, listing lines or a table.
#include "encode/encode_run.h"

#include "encode/record_output.h"
#include "encode/record_rules.h"
#include "encode/table_rows.h"
#include "io/descriptor_io.h"
#include "io/line_source.h"
#include "io/numbers.h"
#include "records/time_fields.h"
#include "tool/field_quoting.h"
#include "tool/listing_reader.h"
#include "tool/messages.h"
#include "tool/tool_options.h"
#include "tool/tool_output.h"
#include "tool/tool_run.h"
#include "xmltv/guide_filter.h"
#include "xmltv/guide_input.h"
#include "xmltv/guide_time.h"

#include <array>
#include <cstddef>
#include <optional>
#include <variant>

#include <unistd.h>

#ifndef QUORVEX_VERSION
#define QUORVEX_VERSION "unknown"
#endif

namespace quorvex {

namespace {

constexpr std::string_view kName = "quorvex-encode";

constexpr std::string_view kUsage =
    "Usage: quorvex-encode [OPTION]... DATE START CHANNEL LENGTH\n"
    "  or:  quorvex-encode [OPTION]...   (records on standard input)\n"
    "  or:  quorvex-encode --xmltv [OPTION]... [FILE]\n";

constexpr std::string_view kHelp =
    "Prints the VCR Plus+ PlusCode of each recording, as quorvex computes it.\n"
    "\n"
    "DATE is mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd. START is 24-hour H:MM, or 12-hour H:MM or H\n"
    "with am or pm (8:00 pm, 8pm). CHANNEL is 1 to 100, through ./CHANNEL.MAP. LENGTH is\n"
    "minutes (90) or H:MM (1:30), 30 to 300 in steps of 30. Without operands, each line of\n"
    "standard input holds DATE START CHANNEL LENGTH [TITLE], separated by blanks or tabs;\n"
    "blank lines and lines starting with # are skipped.\n"
    "\n"
    "  --tsv         read and write a tab-separated table: a header naming the columns date,\n"
    "                start, channel and minutes, then one row per record; code and note\n"
    "                columns are added to each row\n"
    "  --round       record the programme whole: the start back to the half hour at or\n"
    "                before it, the end forward to the half hour at or after it\n"
    "  --xmltv       read an XMLTV guide from FILE or standard input, and write it with\n"
    "                videoplus=\"CODE\" set on each programme that has a code\n"
    "  --timezone ZONE  with --xmltv, codes for the local time of ZONE (America/New_York)\n"
    "                instead of the clock time that the guide writes\n"
    "  --channels FILE  with --xmltv, the channel number of each channel id, a line\n"
    "                \"ID NUMBER\" each, instead of the channels' display names\n"
    "  --quiet       with --xmltv, no summary of the programmes without a code\n"
    "  --map FILE    read the channel map from FILE instead of ./CHANNEL.MAP\n"
    "  --no-map      read no channel map: every channel stands for itself\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Exit status: 0 if every record got a code, 1 if any did not, 2 for a usage error.\n"
    "See quorvex-encode(1).\n";

constexpr std::string_view kOperandsHeader = "date\tstart\tchannel\tminutes\tcode\tnote\n";

// Titles longer than this are refused rather than kept.
constexpr std::size_t kTitleLimit = 1000;

// The state of one run: its output, its form, and whether anything has failed.
struct EncodeRun {
  ToolOutput output{kName};
  bool tsv = false;
  bool round = false;
  bool interactive = false; // standard input is a terminal: each line's output at once
  bool anyFailed = false;
  ChannelMap map = identityChannelMap();
  std::array<char, kTitleLimit> title{};
};

void reportFailure(EncodeRun &run, std::size_t lineNumber, std::string_view what,
                   std::string_view quotedField) {
  run.anyFailed = true;
  reportLineFailure(run.output, lineNumber, what, quotedField);
}

// A field's head and its whole length, as a record field.
RecordField recordField(const ListingField &field) { return {field.text(), field.length}; }

// The fields of one record of a listing line, and where they are kept.
struct LineRecord {
  ListingField date, start, meridiem, channel, length;
  std::array<char, 2 * kQuotedLength + 1> joinedStart{};
  RecordFields fields;
};

// START, and the a.m. or p.m. that stood after it as a field of its own.
RecordField joinStart(LineRecord &record) {
  const std::string_view start = record.start.text();
  const std::string_view meridiem = record.meridiem.text();
  start.copy(record.joinedStart.data(), start.size());
  record.joinedStart[start.size()] = ' ';
  meridiem.copy(record.joinedStart.data() + start.size() + 1, meridiem.size());
  const bool complete = record.start.complete() && record.meridiem.complete();
  const std::size_t size = start.size() + 1 + meridiem.size();
  return {{record.joinedStart.data(), size},
          complete ? size : record.start.length + 1 + record.meridiem.length};
}

// Reads DATE START [MERIDIEM] CHANNEL LENGTH of the current line; false after reporting a
// line that lacks one of them.
bool readLineRecord(EncodeRun &run, LineSource &source, std::size_t lineNumber,
                    LineRecord &record) {
  constexpr Separators kBlanks = Separators::BlanksTabs;
  const auto missing = [&](std::string_view what, RecordField after) {
    reportFailure(run, lineNumber, what, quoteField(after.text, after.length));
    return false;
  };
  if (!readListingField(source, record.start, kBlanks))
    return missing(messageText(Message::NoStartAfterDate), recordField(record.date));
  if (!readListingField(source, record.channel, kBlanks))
    return missing(messageText(Message::NoChannelAfterStart), recordField(record.start));
  record.fields.start = recordField(record.start);
  if (record.channel.complete() && isMeridiemField(record.channel.text())) {
    record.meridiem = record.channel;
    record.fields.start = joinStart(record);
    if (!readListingField(source, record.channel, kBlanks))
      return missing(messageText(Message::NoChannelAfterStart), record.fields.start);
  }
  if (!readListingField(source, record.length, kBlanks))
    return missing(messageText(Message::NoLengthAfterChannel), recordField(record.channel));
  record.fields.date = recordField(record.date);
  record.fields.channel = recordField(record.channel);
  record.fields.length = recordField(record.length);
  return true;
}

// Writes the readable line of a record that has a code, with its title.
void putReadableLine(EncodeRun &run, const EncodedRecord &record, std::string_view title) {
  putOutputLine(run.output, formatReadableRecord(record));
  if (!title.empty()) {
    putOutput(run.output, "  ");
    putOutput(run.output, title);
  }
  putOutput(run.output, "\n");
}

// Encodes the records of the listing lines of source until its end.
void encodeListing(EncodeRun &run, LineSource &source) {
  LineRecord record;
  for (std::size_t lineNumber = 1; peekLineChar(source) != kEndOfInput && !outputFailed(run.output);
       ++lineNumber) {
    if (readListingField(source, record.date, Separators::BlanksTabs) &&
        record.date.text().front() != '#' && readLineRecord(run, source, lineNumber, record)) {
      const std::size_t titleLength = readRestOfLine(source, run.title);
      const auto encoded = encodeRecord(record.fields, run.round, run.map);
      if (const auto *failed = std::get_if<RecordFailure>(&encoded))
        reportFailure(run, lineNumber, failed->what, failed->quotedField);
      else if (titleLength > kTitleLimit)
        reportFailure(run, lineNumber, messageText(Message::TitleTooLong),
                      quoteField({run.title.data(), kQuotedLength}, titleLength));
      else
        putReadableLine(run, std::get<EncodedRecord>(encoded), {run.title.data(), titleLength});
    }
    skipRestOfLine(source);
    if (run.interactive)
      flushOutput(run.output);
  }
}

// The code and note cells that end a row, for a record's outcome.
void putCodeAndNote(EncodeRun &run, std::size_t lineNumber,
                    const std::variant<EncodedRecord, RecordFailure> &encoded) {
  if (const auto *failed = std::get_if<RecordFailure>(&encoded)) {
    putOutput(run.output, "\t\t");
    putOutput(run.output, failed->what);
    putOutput(run.output, "\n");
    reportFailure(run, lineNumber, failed->what, failed->quotedField);
    return;
  }
  putOutputLine(run.output, formatCodeAndNote(std::get<EncodedRecord>(encoded)));
}

// Copies the table of source with the code and note of each row.
void encodeTable(EncodeRun &run, LineSource &source) {
  const TableHeader header = readTableHeader(source);
  if (!header.problem.empty()) {
    reportFailure(run, 1, header.problem, header.quoted);
    return;
  }
  skipRestOfLine(source);
  putOutput(run.output, header.line);
  if (run.interactive)
    flushOutput(run.output);
  TableRow row;
  for (std::size_t lineNumber = 2; peekLineChar(source) != kEndOfInput && !outputFailed(run.output);
       ++lineNumber) {
    copyTableRow(source, header.columns, run.output, row);
    skipRestOfLine(source);
    if (row.cells != header.columns.count) {
      const std::string what = integerText(row.cells) +
                               std::string(messageText(Message::CellsWhereHeaderHas)) +
                               integerText(header.columns.count);
      putOutput(run.output, "\t\t");
      putOutput(run.output, what);
      putOutput(run.output, "\n");
      reportFailure(run, lineNumber, what, quoteField(row.key[0].text(), row.key[0].length));
    } else {
      const RecordFields fields{recordField(row.key[0]), recordField(row.key[1]),
                                recordField(row.key[2]), recordField(row.key[3])};
      putCodeAndNote(run, lineNumber, encodeRecord(fields, run.round, run.map));
    }
    if (run.interactive)
      flushOutput(run.output);
  }
}

// The record of the operands DATE START [MERIDIEM] CHANNEL LENGTH.
void encodeOperands(EncodeRun &run, std::span<const std::string_view> operands) {
  std::string start(operands[1]);
  if (operands.size() == 5)
    start += " " + std::string(operands[2]);
  const auto field = [](std::string_view text) { return RecordField{text, text.size()}; };
  const RecordFields fields{field(operands[0]), field(start), field(operands[operands.size() - 2]),
                            field(operands.back())};
  const auto encoded = encodeRecord(fields, run.round, run.map);
  if (!run.tsv) {
    if (const auto *failed = std::get_if<RecordFailure>(&encoded))
      reportFailure(run, 0, failed->what, failed->quotedField);
    else
      putReadableLine(run, std::get<EncodedRecord>(encoded), {});
    return;
  }
  putOutput(run.output, kOperandsHeader);
  for (const std::string_view cell :
       {fields.date.text, fields.start.text, fields.channel.text, fields.length.text}) {
    putOutput(run.output, cell);
    if (cell.data() != fields.length.text.data())
      putOutput(run.output, "\t");
  }
  putCodeAndNote(run, 0, encoded);
}

// The run, started afresh. Large: kept off the stack.
EncodeRun &startRun(bool tsv, bool round, const ChannelMap &map) {
  static EncodeRun run;
  startToolOutput(run.output);
  run.anyFailed = false;
  run.interactive = false;
  run.tsv = tsv;
  run.round = round;
  run.map = map;
  return run;
}

// Fills in the codes of the guide of FILE (or of standard input).
int encodeGuide(const EncodeOptions &options, const ChannelMap &map) {
  GuideFilterOptions filter;
  filter.map = map;
  filter.round = options.round;
  filter.quiet = options.quiet;
  return readGuideOfOptions(kName, options, filter.channels, [&](int fd, std::string_view name) {
    return fillGuideCodes(fd, name, filter, startRun(false, options.round, map).output);
  });
}

int encodeWithArguments(std::span<const char *const> arguments) {
  const EncodeOptions options = parseEncodeOptions(arguments);
  if (const std::optional<int> status =
          answerBeforeWork({kName, kUsage, kHelp, QUORVEX_VERSION}, options.help, options.version,
                           options.usageError))
    return *status;
  const std::optional<ChannelMap> map = loadChosenMap(kName, options.map, options.mapPath);
  if (!map)
    return 1;
  if (options.xmltv)
    return encodeGuide(options, *map);

  if (!options.operands.empty()) {
    EncodeRun &run = startRun(options.tsv, options.round, *map);
    encodeOperands(run, options.operands);
    flushOutput(run.output);
    return run.anyFailed || outputFailed(run.output) ? 1 : 0;
  }
  if (openInput(kName, std::nullopt) < 0)
    return 1;
  static SourceBuffer buffer;
  LineSource source = inputSource(STDIN_FILENO, kStandardInputName, buffer);
  return encodeSource(source, options.tsv, options.round, *map) ? 0 : 1;
}

} // namespace

bool encodeSource(LineSource &source, bool tsv, bool round, const ChannelMap &map) {
  EncodeRun &run = startRun(tsv, round, map);
  run.interactive = source.fd >= 0 && ::isatty(source.fd) == 1;
  source.crEndsLine = true;
  if (run.tsv)
    encodeTable(run, source);
  else
    encodeListing(run, source);
  if (reportReadFailure(run.output, source))
    run.anyFailed = true;
  flushOutput(run.output);
  return !run.anyFailed && !outputFailed(run.output);
}

EncodeOptions parseEncodeOptions(std::span<const char *const> arguments) {
  using enum ToolOption;
  EncodeOptions options = parseToolOptions(
      kName, arguments, {Tsv, Round, Xmltv, TimeZone, Channels, Quiet, Map, NoMap, Help, Version});
  if (!options.usageError.empty())
    return options;
  const std::size_t count = options.operands.size();
  const bool meridiemApart = count == 5 && isMeridiemField(options.operands[2]);
  if (options.xmltv) {
    if (options.tsv)
      options.usageError = messageText(Message::XmltvOrTable);
    else
      options.usageError = timeZoneProblem(options.timezone);
  } else if (options.quiet) {
    options.usageError = messageText(Message::QuietNeedsXmltv);
  } else if (count != 0 && count != 4 && !meridiemApart) {
    options.usageError = messageText(Message::OperandsOfARecord);
  }
  return options;
}

int runEncode(std::span<const char *const> arguments) noexcept {
  return runTool(kName, encodeWithArguments, arguments);
}

} // namespace quorvex
