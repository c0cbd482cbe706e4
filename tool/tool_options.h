// The option conventions of the Unix tools, over getopt_long: options anywhere, "--" ending
// them, unambiguous abbreviations of long options, and one message for each kind of misuse.
#pragma once

#include "tool/map_loading.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <getopt.h>

namespace quorvex {

// The options of the tools' own forms; each tool offers those of them that it takes.
enum class ToolOption {
  Tsv,
  Table,
  Csv,
  Delimiter,
  Columns,
  Lines,
  Round,
  Map,
  NoMap,
  Help,
  Version
};

struct ToolOptions {
  bool tsv = false;
  bool table = false;       // a table in and out: --table, --csv or --delimiter
  char delimiter = '\t';    // of the table's cells
  std::string_view columns; // --columns: the header's names for the columns read
  bool lines = false;       // the operands are FILEs of listing lines
  bool round = false;
  bool help = false;
  bool version = false;
  MapChoice map = MapChoice::CurrentDirectory;
  std::string_view mapPath;
  std::vector<std::string_view> operands; // in their order, wherever the options stood
  std::string usageError;                 // empty when the arguments are sound
};

// Options of a form of its own that a tool offers beside its own: their entries for
// getopt_long, and what takes each one given, by its value, with its argument.
struct MoreOptions {
  std::span<const option> entries;
  std::function<void(int value, std::string_view argument)> take;
};

// The options and operands of the arguments after the program's name, with the options that
// the tool offers and more. --csv is --delimiter=, and either is a table. The usage error is
// that of an option misused; formUsageError checks how they go together.
ToolOptions parseToolOptions(std::string_view program, std::span<const char *const> arguments,
                             std::initializer_list<ToolOption> offered, const MoreOptions &more);

// The usage error of the forms the options ask for: --columns goes with a table, and a table
// and --lines are two forms. Empty when they are sound.
std::string_view formUsageError(const ToolOptions &options);

// The argument vector as getopt_long takes it: the program's name (which must outlive it), the
// arguments and a null.
std::vector<char *> argumentVector(std::string &name, std::span<const char *const> arguments);

// Starts getopt_long afresh and silent: the tools word its errors themselves.
void startOptionParsing();

// A tool's own texts: its name, the usage lines, the help after them, and its version.
struct ToolTexts {
  std::string_view name, usage, help, version;
};

// The exit status of a run that ends before its work: the help or the version shown (0, or 1
// when they cannot be written), or a usage error reported with the usage lines (2). Nothing
// when the work is to go on.
std::optional<int> answerBeforeWork(const ToolTexts &texts, bool help, bool version,
                                    std::string_view usageError);

// The message for what getopt_long gave back as result ('?' or ':') at the current optind:
// an unknown, ambiguous or misused option, or one without its argument.
std::string describeOptionError(int result, const std::vector<char *> &argv,
                                std::span<const option> options);

} // namespace quorvex
