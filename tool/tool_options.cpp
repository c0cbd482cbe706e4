// The option conventions of the Unix tools, over getopt_long: options anywhere, "--" ending
// them, unambiguous abbreviations of long options, and one message for each kind of misuse.
#include "tool/tool_options.h"

#include "io/descriptor_io.h"
#include "records/field_quoting.h"
#include "tool/messages.h"
#include "tool/tool_output.h"

#include <algorithm>
#include <iterator>

#include <unistd.h>

namespace quorvex {

// Turns a command line into ToolOptions through getopt_long, and settles the cases that end a run
// before any work. parseToolOptions builds the option table and an argument vector, resets
// getopt's state, then hands each result to takeOption, to the tool's own handler or, when
// getopt_long refuses an argument, to describeOptionError. The parse stops at the first usage
// error and leaves it in the options, without operands. optind, optopt and optarg are globals of
// the process, so parses must not overlap, and an error must be described before getopt_long is
// called again.
std::vector<char *> argumentVector(std::string &name, std::span<const char *const> arguments) {
  // getopt_long reorders the pointers, never the characters they point at.
  std::vector<char *> argv{name.data()};
  std::transform(arguments.begin(), arguments.end(), std::back_inserter(argv),
                 [](const char *argument) { return const_cast<char *>(argument); });
  argv.push_back(nullptr);
  return argv;
}

namespace {

// Each option as getopt_long knows it; its value is 256 and up, past every short option, and
// below those of the more options that a tool may offer.
constexpr int kFirstOption = 256;
// This counts the options only while Version is the last enumerator; one added after it would go
// to the tool's own handler instead of takeOption.
constexpr int kToolOptions = static_cast<int>(ToolOption::Version) + 1;

// The null flag makes getopt_long return the value itself, so the enumerator numbered 3 comes back
// as 259 and the parse subtracts 256 again.
option getoptEntry(ToolOption offered) {
  const int value = kFirstOption + static_cast<int>(offered);
  switch (offered) {
  case ToolOption::Tsv:
    return {"tsv", no_argument, nullptr, value};
  case ToolOption::Table:
    return {"table", no_argument, nullptr, value};
  case ToolOption::Csv:
    return {"csv", no_argument, nullptr, value};
  case ToolOption::Delimiter:
    return {"delimiter", required_argument, nullptr, value};
  case ToolOption::Columns:
    return {"columns", required_argument, nullptr, value};
  case ToolOption::Lines:
    return {"lines", no_argument, nullptr, value};
  case ToolOption::Round:
    return {"round", no_argument, nullptr, value};
  case ToolOption::Map:
    return {"map", required_argument, nullptr, value};
  case ToolOption::NoMap:
    return {"no-map", no_argument, nullptr, value};
  case ToolOption::Help:
    return {"help", no_argument, nullptr, value};
  case ToolOption::Version:
    return {"version", no_argument, nullptr, value};
  }
  return {nullptr, 0, nullptr, 0};
}

// A delimiter of a table: one byte, which is no quote and no line break.
bool isDelimiter(std::string_view argument) {
  // The size counts bytes, so a character that UTF-8 writes in two bytes is refused.
  return argument.size() == 1 && argument[0] != '"' && argument[0] != '\n' && argument[0] != '\r' &&
         argument[0] != '\0';
}

// Options apply in the order given, the later one winning: --csv after --delimiter=';' sets the
// comma again, while the other order keeps the semicolon.
void takeOption(ToolOptions &options, ToolOption taken, std::string_view argument) {
  switch (taken) {
  case ToolOption::Tsv:
    options.tsv = true;
    break;
  case ToolOption::Table:
    options.table = true;
    break;
  case ToolOption::Csv:
    options.table = true;
    options.delimiter = ',';
    break;
  case ToolOption::Delimiter:
    options.table = true;
    if (isDelimiter(argument))
      options.delimiter = argument[0];
    else
      options.usageError = messageText(Message::DelimiterIsOneCharacter);
    break;
  case ToolOption::Columns:
    options.columns = argument;
    break;
  case ToolOption::Lines:
    options.lines = true;
    break;
  case ToolOption::Round:
    options.round = true;
    break;
  case ToolOption::Map:
    options.map = MapChoice::File;
    options.mapPath = argument;
    break;
  case ToolOption::NoMap:
    options.map = MapChoice::None;
    break;
  case ToolOption::Help:
    options.help = true;
    break;
  case ToolOption::Version:
    options.version = true;
    break;
  }
}

} // namespace

ToolOptions parseToolOptions(std::string_view program, std::span<const char *const> arguments,
                             std::initializer_list<ToolOption> offered, const MoreOptions &more) {
  std::vector<option> table;
  std::transform(offered.begin(), offered.end(), std::back_inserter(table), getoptEntry);
  table.insert(table.end(), more.entries.begin(), more.entries.end());
  // getopt_long finds the end of the table by this all-zero entry.
  table.push_back({nullptr, 0, nullptr, 0});
  ToolOptions options;
  // The first pointer of argv points into name, which must stay alive and unchanged until the
  // operands are taken.
  std::string name(program);
  std::vector<char *> argv = argumentVector(name, arguments);
  const int argc = static_cast<int>(argv.size()) - 1;
  startOptionParsing();
  // There are no short options; the leading colon makes a missing argument come back as ':'
  // instead of '?'.
  for (int c; (c = getopt_long(argc, argv.data(), ":", table.data(), nullptr)) != -1;) {
    // Both error results, '?' and ':', are characters and so lie below 256.
    if (c < kFirstOption) {
      options.usageError = describeOptionError(c, argv, table);
      return options;
    }
    const std::string_view argument = optarg != nullptr ? optarg : "";
    if (c < kFirstOption + kToolOptions)
      takeOption(options, static_cast<ToolOption>(c - kFirstOption), argument);
    else
      more.take(c, argument);
    if (!options.usageError.empty())
      return options;
  }
  // By now getopt_long has left optind at the first operand.
  for (int i = optind; i < argc; ++i)
    options.operands.emplace_back(argv[static_cast<std::size_t>(i)]);
  return options;
}

// --csv and --delimiter set table too, so --columns is accepted with either of them.
std::string_view formUsageError(const ToolOptions &options) {
  if (!options.columns.empty() && !options.table)
    return messageText(Message::ColumnsNeedTable);
  if (options.table && options.lines)
    return messageText(Message::TableOrLines);
  return {};
}

// Help goes before version, and both before a usage error: flags taken ahead of a bad option still
// get their answer. The value is the exit status, 1 when the answer could not be written; no value
// means that the work may begin.
std::optional<int> answerBeforeWork(const ToolTexts &texts, bool help, bool version,
                                    std::string_view usageError) {
  if (help)
    return writeStandardOutput(texts.name,
                               std::string(texts.usage) + "\n" + std::string(texts.help))
               ? 0
               : 1;
  if (version)
    return writeStandardOutput(texts.name,
                               std::string(texts.name) + " " + std::string(texts.version) + "\n")
               ? 0
               : 1;
  if (usageError.empty())
    return std::nullopt;
  writeAll(STDERR_FILENO, messageLine(texts.name, usageError) + std::string(texts.usage) +
                              messageWith(Message::TryHelp, {texts.name}));
  return 2;
}

void startOptionParsing() {
  optind = 0; // 0, not 1: getopt_long then forgets everything of an earlier parse
  opterr = 0;
}

std::string describeOptionError(int result, const std::vector<char *> &argv,
                                std::span<const option> options) {
  // An unknown short option leaves optind on its argument while letters of it are left.
  if (result == '?' && optopt > 0 && optopt < 256)
    return messageWith(Message::UnknownOption,
                       {quoteField(std::string("-") + static_cast<char>(optopt), 2)});
  // If optind is 0 this wraps round, and the test of optind below keeps the result from being used
  // as an index.
  const auto last = static_cast<std::size_t>(optind) - 1; // the argument just looked at
  const std::string_view given = optind >= 1 && last + 1 < argv.size() ? argv[last] : "";
  const std::string_view name = given.substr(0, given.find('='));
  if (result == ':')
    return messageWith(Message::NeedsAnArgument, {quoteField(name, name.size())});
  // For a long option given an argument it does not take, as in --csv=x, optopt holds the option's
  // value; for an unknown or ambiguous name it is 0.
  if (optopt != 0)
    return messageWith(Message::TakesNoArgument, {quoteField(name, name.size())});
  // With tsv and table both offered, --t matches two names and is ambiguous. A name of just two
  // dashes, as in --=x, is kept out because its empty rest would match every option.
  std::size_t matches = 0;
  for (const option &o : options)
    if (o.name != nullptr && name.size() > 2 &&
        std::string_view(o.name).starts_with(name.substr(2)))
      ++matches;
  return messageWith(matches > 1 ? Message::AmbiguousOption : Message::UnknownOption,
                     {quoteField(name, name.size())});
}

} // namespace quorvex
