// The option conventions of the Unix tools, over getopt_long: options anywhere, "--" ending
// them, unambiguous abbreviations of long options, and one message for each kind of misuse.
#include "listing/tool_options.h"

#include "console/descriptor_io.h"
#include "listing/field_quoting.h"
#include "listing/tool_output.h"

#include <algorithm>
#include <iterator>

#include <unistd.h>

namespace quorvex {

std::vector<char *> argumentVector(std::string_view program,
                                   std::span<const char *const> arguments) {
  // getopt_long reorders the pointers, never the characters they point at.
  static std::string name;
  name = program;
  std::vector<char *> argv{name.data()};
  std::transform(arguments.begin(), arguments.end(), std::back_inserter(argv),
                 [](const char *argument) { return const_cast<char *>(argument); });
  argv.push_back(nullptr);
  return argv;
}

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
  writeAll(STDERR_FILENO, messageLine(texts.name, {usageError}) + std::string(texts.usage) +
                              "Try '" + std::string(texts.name) + " --help'.\n");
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
    return "unknown option " + quoteField(std::string("-") + static_cast<char>(optopt), 2);
  const auto last = static_cast<std::size_t>(optind) - 1; // the argument just looked at
  const std::string_view given = optind >= 1 && last + 1 < argv.size() ? argv[last] : "";
  const std::string_view name = given.substr(0, given.find('='));
  if (result == ':')
    return "option " + quoteField(name, name.size()) + " needs an argument";
  if (optopt != 0)
    return "option " + quoteField(name, name.size()) + " takes no argument";
  std::size_t matches = 0;
  for (const option &o : options)
    if (o.name != nullptr && name.size() > 2 &&
        std::string_view(o.name).starts_with(name.substr(2)))
      ++matches;
  return (matches > 1 ? "ambiguous option " : "unknown option ") + quoteField(name, name.size());
}

} // namespace quorvex
