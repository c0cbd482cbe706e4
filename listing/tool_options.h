// The option conventions of the Unix tools, over getopt_long: options anywhere, "--" ending
// them, unambiguous abbreviations of long options, and one message for each kind of misuse.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <getopt.h>

namespace quorvex {

// The argument vector as getopt_long takes it: the program's name, the arguments and a null.
std::vector<char *> argumentVector(std::string_view program,
                                   std::span<const char *const> arguments);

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
