// quorvex-encode: its options, and the encoding of operands, listing lines or a table.
#include "encode/encode_run.h"

#include "encode/record_output.h"
#include "encode/record_rules.h"
#include "io/descriptor_io.h"
#include "io/line_source.h"
#include "io/numbers.h"
#include "records/field_quoting.h"
#include "records/time_fields.h"
#include "tool/listing_reader.h"
#include "tool/messages.h"
#include "tool/table_run.h"
#include "tool/tool_options.h"
#include "tool/tool_output.h"
#include "tool/tool_run.h"
#include "xmltv/guide_filter.h"
#include "xmltv/guide_input.h"
#include "xmltv/guide_messages.h"
#include "xmltv/guide_time.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <variant>

#include <unistd.h>

#ifndef QUORVEX_VERSION
// Stands in only when the build defines no version of its own; runEncode hands it on with the
// usage and help texts.
#define QUORVEX_VERSION "unknown"
#endif

namespace quorvex {

namespace {

constexpr std::string_view kName = "quorvex-encode";

constexpr std::string_view kUsage =
    "Usage: quorvex-encode [OPTION]... DATE START CHANNEL LENGTH\n"
    "  or:  quorvex-encode [OPTION]...   (records on standard input)\n"
    "  or:  quorvex-encode --lines [OPTION]... [FILE]...\n"
    "  or:  quorvex-encode --table|--csv [OPTION]... [FILE]...\n"
    "  or:  quorvex-encode --xmltv [OPTION]... [FILE]\n";

constexpr std::string_view kHelp =
    "Prints the VCR Plus+ PlusCode of each recording, as quorvex computes it.\n"
    "\n"
    "DATE is mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd. START is 24-hour H:MM or H:MM:SS, or 12-hour\n"
    "H:MM, H:MM:SS or H with am or pm (8:00 pm, 08:00:00 PM, 8pm). CHANNEL is a whole number of\n"
    "1 or more, 1 to 100 through ./CHANNEL.MAP. LENGTH is minutes (90), H:MM (1:30) or H:MM:SS,\n"
    "30 to 300 minutes in steps of 30. Without operands, each line of standard input holds\n"
    "DATE START CHANNEL LENGTH [TITLE], separated by blanks or tabs; blank lines and lines\n"
    "starting with # are skipped. A FILE of - is the standard input.\n"
    "\n"
    "  --lines       read listing lines from the FILE operands\n"
    "  --table       read and write a table (tab-separated unless told): a header naming the\n"
    "                columns date, start (or time), channel (or ch) and minutes (or length,\n"
    "                duration), then one row per record; code and note columns are added\n"
    "  --tsv         the same as --table\n"
    "  --csv         a table of comma-separated cells, as spreadsheets write CSV\n"
    "  --delimiter=C  a table of cells separated by the character C (--delimiter=';')\n"
    "  --columns=DATE,START,CHANNEL,LENGTH  the header's names for the four columns\n"
    "  --round       record the programme whole: the start back to the half hour at or\n"
    "                before it, the end forward to the half hour at or after it\n"
    "  --xmltv       read an XMLTV guide from FILE or standard input, and write it with\n"
    "                videoplus=\"CODE\" set on each programme that has a code\n"
    "  --timezone ZONE  with --xmltv, codes for the local time of ZONE (America/New_York)\n"
    "                instead of the clock time that the guide writes\n"
    "  --channels FILE  with --xmltv, the channel number of each channel id, a line\n"
    "                \"ID NUMBER\" each, instead of the channels' display names\n"
    "  --quiet       with --xmltv, no summary of the programmes without a code\n"
    "  --verbose     with --xmltv, a line for each programme without a code, and for each\n"
    "                whose start the clock shows twice\n"
    "  --remove-old-codes  with --xmltv, remove the videoplus value that a programme\n"
    "                without a code had, instead of keeping it\n"
    "  --map FILE    read the channel map from FILE instead of ./CHANNEL.MAP\n"
    "  --no-map      read no channel map: every channel stands for itself\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Exit status: 0 if every record got a code, 1 if any did not, 2 for a usage error.\n"
    "See quorvex-encode(1).\n";

// The columns of a table: those read, and the code and note added to each row.
constexpr std::array<ColumnName, 4> kReadColumns = {
    ColumnName{"date", {}}, ColumnName{"start", {"time", "start time"}},
    ColumnName{"channel", {"ch", {}}}, ColumnName{"minutes", {"length", "duration"}}};
// The order is a rule: putCodeAndNote fills the cells by position, the code first and then the
// note, and passes this array's size when a row fails.
constexpr std::array<std::string_view, 2> kAddedColumns = {"code", "note"};

// Titles longer than this are refused rather than kept.
constexpr std::size_t kTitleLimit = 1000;

// A run of the tool: what every tool's run holds, its tables, and the title of a listing line.
struct EncodeRun : ToolRun {
  // Kept beside the options of ToolRun; runEncode and encodeSource each set both from one
  // EncodeOptions, and encodeGuide reads only this copy.
  GuideOptions guide;
  // One table state for all inputs of a run. It has to be started with startTableRun before
  // encodeInput uses it, and it keeps its own anyFailed.
  TableRun table;
  std::array<char, kTitleLimit> title{};
};

// The common way out for listing lines and operands that get no code: it marks the run as failed
// and writes the message. Table rows go through putRowFailure instead, and their failures join the
// run's in encodeInput.
void reportFailure(EncodeRun &run, std::size_t lineNumber, std::string_view what,
                   std::string_view quotedField) {
  run.anyFailed = true;
  reportLineFailure(run.output, lineNumber, what, quotedField, run.input);
}

// A field's head and its whole length, as a record field.
RecordField recordField(const ListingField &field) { return {field.text(), field.length}; }

// The fields of one record of a listing line, and where they are kept.
struct LineRecord {
  // While the line is being read, channel may for a moment hold the a.m. or p.m. word;
  // readLineRecord then moves it to meridiem.
  ListingField date, start, meridiem, channel, length;
  // Room for two heads of kQuotedLength characters and the blank between them. After joinStart the
  // start in fields refers to this array, so the record must outlive any use of fields.
  std::array<char, 2 * kQuotedLength + 1> joinedStart{};
  RecordFields fields;
};

// START, and the a.m. or p.m. that stood after it as a field of its own.
RecordField joinStart(LineRecord &record) {
  // Joins the two texts with one blank, so "8:00" and "pm" become "8:00 pm", 4 + 1 + 2 = 7
  // characters, the same form that encodeOperands builds from five operands.
  const std::string_view start = record.start.text();
  const std::string_view meridiem = record.meridiem.text();
  start.copy(record.joinedStart.data(), start.size());
  record.joinedStart[start.size()] = ' ';
  meridiem.copy(record.joinedStart.data() + start.size() + 1, meridiem.size());
  const bool complete = record.start.complete() && record.meridiem.complete();
  const std::size_t size = start.size() + 1 + meridiem.size();
  // If either part was cut to its head, the whole length is summed from the true lengths and not
  // from the kept text. The joined field then still counts as incomplete, and encodeRecord refuses
  // it instead of reading a shortened start as a valid one.
  return {{record.joinedStart.data(), size},
          complete ? size : record.start.length + 1 + record.meridiem.length};
}

// Reads DATE START [MERIDIEM] CHANNEL LENGTH of the current line; false after reporting a
// line that lacks one of them.
bool readLineRecord(EncodeRun &run, ListingLine &line, std::size_t lineNumber, LineRecord &record) {
  constexpr Separators kBlanks = Separators::BlanksTabs;
  // Reports the gap by quoting the last field that was found, and gives back false so that each
  // check can return its result directly.
  const auto missing = [&](std::string_view what, RecordField after) {
    reportFailure(run, lineNumber, what, quoteField(after.text, after.length));
    return false;
  };
  if (!readKeptField(line, record.start, kBlanks))
    return missing(messageText(Message::NoStartAfterDate), recordField(record.date));
  // The word after START is read as the channel first, because only its text tells whether it is
  // one. In "12/25/93 8:00 pm 4 60" channel first holds "pm"; that moves to meridiem and the next
  // read puts "4" in channel. In "12/25/93 20:00 4 60" the first read already was the channel.
  if (!readKeptField(line, record.channel, kBlanks))
    return missing(messageText(Message::NoChannelAfterStart), recordField(record.start));
  record.fields.start = recordField(record.start);
  if (record.channel.complete() && isMeridiemField(record.channel.text())) {
    // Has to come before joinStart, which takes its second part from meridiem, and before channel
    // is read again, which overwrites the word.
    record.meridiem = record.channel;
    record.fields.start = joinStart(record);
    if (!readKeptField(line, record.channel, kBlanks))
      return missing(messageText(Message::NoChannelAfterStart), record.fields.start);
  }
  if (!readKeptField(line, record.length, kBlanks))
    return missing(messageText(Message::NoLengthAfterChannel), recordField(record.channel));
  // Date, channel and length are set only here, once channel can no longer be replaced. The start
  // was set above, alone or joined.
  record.fields.date = recordField(record.date);
  record.fields.channel = recordField(record.channel);
  record.fields.length = recordField(record.length);
  return true;
}

// Writes the readable line of a record that has a code, with its title.
void putReadableLine(EncodeRun &run, const EncodedRecord &record, std::string_view title) {
  // The title and the two blanks before it are left out together when there is no title, so such a
  // line ends with the code. Operands never have a title.
  putOutputLine(run.output, formatReadableRecord(record));
  if (!title.empty()) {
    putOutput(run.output, "  ");
    putOutput(run.output, title);
  }
  putOutput(run.output, "\n");
}

// Encodes the records of the listing lines of source until its end.
void encodeListing(EncodeRun &run, LineSource &source) {
  // One record and one line serve the whole source; each line's fields overwrite those of the line
  // before, so nothing may keep a view of them past its turn.
  LineRecord record;
  ListingLine line;
  // Counts every line, blank lines and comments too, so the number in a message is the line's
  // place in the source. A failed output ends the loop early, as further codes could not be
  // written.
  for (std::size_t lineNumber = 1; !outputFailed(run.output) && startListingLine(source, line);
       ++lineNumber) {
    // The order of the tests matters: a blank line has no first field, so the test for # looks at
    // a character only when there is one, and a line that lacks a field has been reported by
    // readLineRecord and is passed over here.
    if (readKeptField(line, record.date, Separators::BlanksTabs) &&
        record.date.text().front() != '#' && readLineRecord(run, line, lineNumber, record)) {
      // The length is that of the whole title, even where it exceeds the buffer: 1000 characters
      // are accepted, 1001 are refused. The title is judged after the record, so a line with both
      // a bad channel and an overlong title reports only the channel.
      const std::size_t titleLength = readRestOfLine(line, run.title);
      const auto encoded = encodeRecord(record.fields, run.options.round, run.map);
      if (const auto *failed = std::get_if<RecordFailure>(&encoded))
        reportFailure(run, lineNumber, failed->what, failed->quotedField);
      else if (titleLength > kTitleLimit)
        reportFailure(run, lineNumber, messageText(Message::TitleTooLong),
                      quoteField({run.title.data(), kQuotedLength}, titleLength));
      else
        putReadableLine(run, std::get<EncodedRecord>(encoded), {run.title.data(), titleLength});
    }
    // Runs for skipped and refused lines as well, so each started line is finished before the next
    // one starts.
    finishListingLine(line);
  }
}

// The code and note cells that end a table's row, for its record.
void putCodeAndNote(const EncodeRun &run, TableRun &table, const TableRow &row,
                    std::size_t lineNumber) {
  // The row's fields come in the order of kReadColumns, wherever the columns stand in the table
  // itself: date, start, channel, minutes.
  const RecordFields fields{recordField(row.fields[0]), recordField(row.fields[1]),
                            recordField(row.fields[2]), recordField(row.fields[3])};
  const auto encoded = encodeRecord(fields, run.options.round, run.map);
  if (const auto *failed = std::get_if<RecordFailure>(&encoded))
    return putRowFailure(table, kAddedColumns.size(), lineNumber, failed->what,
                         failed->quotedField);
  const EncodedRecord &record = std::get<EncodedRecord>(encoded);
  // Both cells are taken even when nothing was rounded; appendRoundingNote then adds no text and
  // the note stays empty, which keeps the row as wide as the header.
  AddedCells cells = startAddedCells(table);
  appendNumber(nextAddedCell(cells), record.code);
  appendRoundingNote(nextAddedCell(cells), record);
  putAddedCells(table, cells);
}

// The record of the operands DATE START [MERIDIEM] CHANNEL LENGTH.
void encodeOperands(EncodeRun &run, std::span<const std::string_view> operands) {
  // A string of its own, since the fields below only refer to it; it must live until the message
  // or the record is written.
  std::string start(operands[1]);
  if (operands.size() == 5)
    start += " " + std::string(operands[2]);
  const auto field = [](std::string_view text) { return RecordField{text, text.size()}; };
  // Channel and length are counted from the end, which suits both forms: they are operands 2 and 3
  // of four, or 3 and 4 of five.
  const RecordFields fields{field(operands[0]), field(start), field(operands[operands.size() - 2]),
                            field(operands.back())};
  const auto encoded = encodeRecord(fields, run.options.round, run.map);
  // Listing lines are numbered from 1, so 0 is never the number of a real line.
  if (const auto *failed = std::get_if<RecordFailure>(&encoded))
    reportFailure(run, 0, failed->what, failed->quotedField);
  else
    putReadableLine(run, std::get<EncodedRecord>(encoded), {});
}

// Encodes the records of one input, a table or listing lines.
void encodeInput(EncodeRun &run, LineSource &source) {
  source.crEndsLine = true;
  if (run.options.table) {
    copyTable(run.table, source, run.input, {kReadColumns, kAddedColumns},
              [&run](TableRun &table, const TableRow &row, std::size_t lineNumber) {
                putCodeAndNote(run, table, row, lineNumber);
              });
    // Adds the table's failures to the run's without clearing an earlier one, so a later input
    // that succeeds cannot hide it.
    run.anyFailed = run.anyFailed || run.table.anyFailed;
  } else {
    encodeListing(run, source);
  }
  // Checked after the records, so those read before a failure have already been handled; the run
  // still counts as failed.
  if (reportReadFailure(run.output, source))
    run.anyFailed = true;
}

// Fills in the codes of the guide of FILE (or of standard input).
int encodeGuide(EncodeRun &run) {
  // Gathers the run's map, rounding and guide options for the filter. The callback holds filter by
  // reference, so it sees filter.channels as it stands when called, after readGuideOfOptions has
  // been given it.
  const GuideOptions &guide = run.guide;
  GuideFilterOptions filter;
  filter.map = run.map;
  filter.round = run.options.round;
  filter.toZone = guide.timezone.has_value();
  filter.quiet = guide.quiet;
  filter.verbose = guide.verbose;
  filter.removeOldCodes = guide.removeOldCodes;
  return readGuideOfOptions(run, guide, filter.channels,
                            [&](int fd, std::string_view name, GuideOutput &output) {
                              return fillGuideCodes(fd, name, filter, output);
                            });
}

// What the run encodes once its options and map are read: a guide, the operands, or the
// listing lines or tables of the inputs.
int encodeAll(EncodeRun &run) {
  run.table =
      startTableRun(run.output, run.options.delimiter, run.options.columns, kReadColumns.size());
  if (run.guide.xmltv)
    return encodeGuide(run);
  readOperandsOrInputs(
      run, [&run](std::span<const std::string_view> operands) { encodeOperands(run, operands); },
      [&run](LineSource &source) { encodeInput(run, source); });
  // Says nothing about records without a code: those are noted in run.anyFailed.
  return 0;
}

} // namespace

// Sets up by hand the map, program name, output and table that a run needs before encodeInput.
// Only options.table chooses the table form, so a tsv option must already have been turned into
// it, as parseEncodeOptions does.
bool encodeSource(LineSource &source, const EncodeOptions &options, const ChannelMap &map) {
  const auto run = std::make_unique<EncodeRun>();
  run->options = options;
  run->guide = options.guide;
  run->map = map;
  run->output.program = kName;
  startToolOutput(run->output);
  run->table = startTableRun(run->output, options.delimiter, options.columns, kReadColumns.size());
  encodeInput(*run, source);
  // The flush comes before the result, so that a write that fails only here still makes it false.
  flushOutput(run->output);
  return !run->anyFailed && !outputFailed(run->output);
}

// An empty usageError means that the arguments are usable. The checks run in order and the first
// message is kept, so an unknown option is not masked by a later complaint about operands.
EncodeOptions parseEncodeOptions(std::span<const char *const> arguments) {
  using enum ToolOption;
  EncodeOptions options;
  const std::vector<option> guideEntries =
      guideOptionEntries({GuideOption::Xmltv, GuideOption::TimeZone, GuideOption::Channels,
                          GuideOption::Quiet, GuideOption::Verbose, GuideOption::RemoveOldCodes});
  // Assigns the ToolOptions part alone, which leaves in place the guide values that the callback
  // stores while the arguments are being read.
  static_cast<ToolOptions &>(options) = parseToolOptions(
      kName, arguments,
      {Tsv, Table, Csv, Delimiter, Columns, Lines, Round, Map, NoMap, Help, Version},
      {guideEntries, [&options](int value, std::string_view argument) {
         takeGuideOption(options.guide, value, argument);
       }});
  if (options.usageError.empty())
    options.usageError =
        guideUsageError(options.guide, options.table || options.lines, options.operands.size());
  if (options.usageError.empty())
    options.usageError = formUsageError(options);
  if (!options.usageError.empty())
    return options;
  // --tsv is the table's older name.
  const GuideOptions &guide = options.guide;
  // The check of guide options above was told of table and lines only, so tsv with a guide is
  // refused here, before it is folded into table.
  if (options.tsv && guide.xmltv) {
    options.usageError = guideMessageText(GuideMessage::XmltvOrTable);
    return options;
  }
  options.table = options.table || options.tsv;
  const std::size_t count = options.operands.size();
  // Five operands make a record only when the third is the a.m. or p.m. word, as in 12/25/93 8:00
  // pm 4 60.
  const bool meridiemApart = count == 5 && isMeridiemField(options.operands[2]);
  if (guide.xmltv) {
    options.usageError = timeZoneProblem(guide.timezone);
  } else if (guide.quiet || guide.verbose || guide.removeOldCodes) {
    options.usageError = guideMessageText(GuideMessage::QuietNeedsXmltv);
  } else if (options.table && options.lines) {
    options.usageError = messageText(Message::TableOrLines);
  } else if (const std::string columns = columnsProblem(options.columns, kReadColumns.size(),
                                                        messageText(Message::ColumnsOfEncode));
             !columns.empty()) {
    // Copied out of the condition, whose string lives only as long as this chain of tests.
    options.usageError = columns;
  } else if (!options.table && !options.lines && count != 0 && count != 4 && !meridiemApart) {
    // Applies only to the plain form: with a table or --lines the operands are files, any number
    // of them, and no operands at all means standard input.
    options.usageError = messageText(Message::OperandsOfARecord);
  }
  return options;
}

int runEncode(std::span<const char *const> arguments) noexcept {
  return runTool(kName, [arguments] {
    const auto run = std::make_unique<EncodeRun>();
    const EncodeOptions options = parseEncodeOptions(arguments);
    run->options = options;
    run->guide = options.guide;
    // A guide is always an input, even though its one operand is a file name; otherwise the run
    // reads inputs unless the operands themselves make the record.
    const bool readsInputs = options.guide.xmltv || !operandsAreARecord(options);
    return runToolOutline(*run, {kName, kUsage, kHelp, QUORVEX_VERSION}, readsInputs,
                          [&run] { return encodeAll(*run); });
  });
}

} // namespace quorvex
