// quorvex-decode: its options, and the decoding of operands or of listing lines.
#include "decode/decode_run.h"

#include "console/byte_source.h"
#include "console/descriptor_io.h"
#include "decode/channel_answers.h"
#include "decode/listing_fields.h"
#include "decode/listing_reader.h"
#include "decode/output_forms.h"
#include "dialogue/channel_map.h"
#include "quorvex/pluscode.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <initializer_list>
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
    "  or:  quorvex-decode [OPTION]...   (lines of DATE CODE... on standard input)\n";

constexpr std::string_view kHelp =
    "Prints the recording that each VCR Plus+ PlusCode stands for on DATE: its start, its\n"
    "length and the channel answers that give it, as quorvex computes them.\n"
    "\n"
    "DATE is mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd. CODE is 1 to 6 digits. Without operands,\n"
    "each line of standard input holds DATE CODE..., separated by blanks, tabs or commas;\n"
    "blank lines and lines starting with # are skipped.\n"
    "\n"
    "  --tsv         tab-separated rows under a header line, for scripts\n"
    "  --map FILE    read the channel map from FILE instead of ./CHANNEL.MAP\n"
    "  --no-map      read no channel map: every channel stands for itself\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Exit status: 0 if every code was decoded, 1 if any failed, 2 for a usage error.\n"
    "See quorvex-decode(1).\n";

// What a message says of an error of the map file, by the number quorvex reports it with.
std::string_view describeMapError(InputError error) {
  switch (error) {
  case InputError::OpenRefused:
    return "cannot be opened as a regular file";
  case InputError::NumberOutOfRange:
    return "number out of range";
  case InputError::BaseOutOfRange:
    return "base out of range";
  case InputError::TextNotNumber:
    return "text where a number belongs";
  case InputError::RepeatCountTooSmall:
    return "repeat count below 1";
  case InputError::SecondRepeatMark:
    return "second '*' in one value";
  case InputError::DeviceFailed:
    return "read error";
  default:
    return "malformed number";
  }
}

// "quorvex-decode: " and the pieces, as one line for the standard error.
std::string messageLine(std::initializer_list<std::string_view> pieces) {
  std::string line(kName);
  line += ": ";
  for (const std::string_view piece : pieces)
    line += piece;
  line += '\n';
  return line;
}

struct DecodeOutput {
  std::array<char, 65536> buffer{};
  std::size_t used = 0;
  bool failed = false;
};

// The state of one run: its output, its form, and whether anything has failed.
struct DecodeRun {
  DecodeOutput output;
  bool tsv = false;
  bool interactive = false; // standard input is a terminal: each line's output at once
  bool anyFailed = false;
  ChannelInversion channels;
};

// Writes text to the standard output; false after reporting that the write failed.
bool writeOut(std::string_view text) {
  if (writeAll(STDOUT_FILENO, text))
    return true;
  writeAll(STDERR_FILENO, messageLine({"write error: ", std::strerror(errno)}));
  return false;
}

void flushOutput(DecodeOutput &output) {
  if (output.failed || output.used == 0)
    return;
  output.failed = !writeOut({output.buffer.data(), output.used});
  output.used = 0;
}

void put(DecodeOutput &output, std::string_view bytes) {
  while (!bytes.empty() && !output.failed) {
    if (output.used == output.buffer.size())
      flushOutput(output);
    const std::size_t count = std::min(bytes.size(), output.buffer.size() - output.used);
    bytes.copy(output.buffer.data() + output.used, count);
    output.used += count;
    bytes.remove_prefix(count);
  }
}

// One line on the standard error, after everything shown before it.
void reportMessage(DecodeRun &run, std::string_view message) {
  flushOutput(run.output);
  writeAll(STDERR_FILENO, message);
}

void reportFailure(DecodeRun &run, std::size_t lineNumber, std::string_view what,
                   std::string_view field, std::size_t fullLength) {
  run.anyFailed = true;
  const std::string where = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " : "";
  reportMessage(run, messageLine({where, what, ": ", quoteField(field, fullLength)}));
}

// Decodes one CODE field for date and writes its row, or reports why it cannot.
void decodeField(DecodeRun &run, const Date &date, std::string_view field, std::size_t fullLength,
                 std::size_t lineNumber) {
  // A field cut to its head is too long to be a code or a date, and its head is none either.
  const std::optional<std::int32_t> code = readPlusCode(field);
  if (!code)
    return reportFailure(run, lineNumber, "not a PlusCode (1 to 6 digits)", field, fullLength);
  const DecodeResult result = decode(*code, date);
  if (!result.ok())
    return reportFailure(run, lineNumber, errorText(result.error), field, fullLength);
  const DecodedRecording &recording = result.recording;
  const DecodedCode decoded{date, *code, recording,
                            run.channels[static_cast<std::size_t>(recording.channelIndex)].list()};
  put(run.output, (run.tsv ? formatTsvRow(decoded) : formatReadableLine(decoded)).view());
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

// Decodes the listing lines of source until its end.
void decodeListing(DecodeRun &run, ByteSource &source) {
  if (run.interactive)
    flushOutput(run.output); // the header, before the first line is typed
  ListingField field;
  for (std::size_t lineNumber = 1; peekLineChar(source) != kEndOfInput && !run.output.failed;
       ++lineNumber) {
    if (readListingField(source, field) && field.text().front() != '#') {
      const std::optional<Date> date = readDateField(run, field.text(), field.length, lineNumber);
      if (date) {
        const std::string dateText(field.text());
        bool anyCode = false;
        while (readListingField(source, field)) {
          anyCode = true;
          decodeField(run, *date, field.text(), field.length, lineNumber);
        }
        if (!anyCode)
          reportFailure(run, lineNumber, "no code after the date", dateText, dateText.size());
      }
    }
    skipRestOfLine(source);
    if (run.interactive)
      flushOutput(run.output);
  }
  if (source.failure) {
    run.anyFailed = true;
    reportMessage(run, messageLine({"standard input: read error"}));
  }
}

// Reads the channel map that the options choose; false after reporting why it cannot be read.
bool loadChosenMap(const DecodeOptions &options) {
  if (options.map == MapChoice::None)
    return true;
  const std::string path(options.mapPath);
  const ChannelMapReading reading = readChannelMapFile(path.c_str());
  std::string_view problem;
  if (reading.missing && options.map == MapChoice::File)
    problem = "no such file";
  else if (reading.error)
    problem = describeMapError(*reading.error);
  if (problem.empty())
    return true;
  writeAll(STDERR_FILENO, messageLine({quoteField(path, path.size()), ": ", problem}));
  return false;
}

} // namespace

DecodeOptions parseDecodeOptions(std::span<const char *const> arguments) {
  DecodeOptions options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || argument.size() < 2 || argument.substr(0, 2) != "--") {
      options.operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--tsv") {
      options.tsv = true;
    } else if (argument == "--no-map") {
      options.map = MapChoice::None;
    } else if (argument == "--map" || argument.substr(0, 6) == "--map=") {
      options.map = MapChoice::File;
      if (argument != "--map") {
        options.mapPath = argument.substr(6);
      } else if (i + 1 < arguments.size()) {
        options.mapPath = arguments[++i];
      } else {
        options.usageError = "option '--map' needs a FILE";
        return options;
      }
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else {
      options.usageError = "unknown option " + quoteField(argument, argument.size());
      return options;
    }
  }
  if (options.operands.size() == 1)
    options.usageError = "a DATE needs at least one CODE";
  return options;
}

int runDecode(std::span<const char *const> arguments) {
  // A file-size limit is a failed write like a full disk, not the end of the process.
  static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
  const DecodeOptions options = parseDecodeOptions(arguments);
  if (options.help) {
    return writeOut(std::string(kUsage) + "\n" + std::string(kHelp)) ? 0 : 1;
  }
  if (options.version) {
    return writeOut(std::string(kName) + " " + QUORVEX_VERSION + "\n") ? 0 : 1;
  }
  if (!options.usageError.empty()) {
    writeAll(STDERR_FILENO, messageLine({options.usageError}) + std::string(kUsage) +
                                "Try 'quorvex-decode --help'.\n");
    return 2;
  }
  if (!loadChosenMap(options))
    return 1;

  DecodeRun run;
  run.tsv = options.tsv;
  run.channels = invertChannelMap();
  if (run.tsv)
    put(run.output, kTsvHeader);
  if (!options.operands.empty()) {
    decodeOperands(run, options.operands);
  } else {
    run.interactive = ::isatty(STDIN_FILENO) == 1;
    static SourceBuffer buffer;
    ByteSource source = fileSource(STDIN_FILENO, "standard input", false, buffer);
    source.crEndsLine = true;
    decodeListing(run, source);
  }
  flushOutput(run.output);
  return run.anyFailed || run.output.failed ? 1 : 0;
}

} // namespace quorvex
