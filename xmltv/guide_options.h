// The options that only the guide forms read: --xmltv, which chooses a guide, and those that go
// with it, as a tool's option parser takes them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <getopt.h>

namespace quorvex {

enum class GuideOption { Xmltv, TimeZone, Channels, Quiet, Verbose, RemoveOldCodes };

struct GuideOptions {
  bool xmltv = false;                       // a guide in
  std::optional<std::string_view> timezone; // the zone whose local times the codes are for
  std::string_view channelsPath;            // channel numbers by id, instead of display names
  bool quiet = false;                       // no coverage summary
  bool verbose = false;                     // a line for each programme left out
  bool removeOldCodes = false;              // old codes of programmes without one go
};

// The entries of the offered guide options for getopt_long, whose values are those that
// takeGuideOption takes.
std::vector<option> guideOptionEntries(std::initializer_list<GuideOption> offered);

// Takes the option that getopt_long gave back as value, one of guideOptionEntries', with its
// argument.
void takeGuideOption(GuideOptions &options, int value, std::string_view argument);

// The usage error of the guide options, given whether a table or --lines was asked for too and
// the number of operands: a guide is one FILE, in a form of its own, and the options that go
// with --xmltv need it. Empty when they are sound.
std::string guideUsageError(const GuideOptions &options, bool tableOrLines, std::size_t operands);

} // namespace quorvex
