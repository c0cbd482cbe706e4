// The options that only the guide forms read, as a tool's option parser takes them.
#include "xmltv/guide_options.h"

#include "xmltv/guide_messages.h"

#include <algorithm>
#include <iterator>

namespace quorvex {

namespace {

// Past every value of a tool's own options.
constexpr int kFirstGuideOption = 512;

// Turns guide options into getopt_long entries and takes them back by the same number: an option's
// value is 512 plus its place in GuideOption, so Channels is 514. The null flag makes getopt_long
// return that value, which takeGuideOption then maps back to the option.
option guideOptionEntry(GuideOption offered) {
  const int value = kFirstGuideOption + static_cast<int>(offered);
  switch (offered) {
  case GuideOption::Xmltv:
    return {"xmltv", no_argument, nullptr, value};
  case GuideOption::TimeZone:
    return {"timezone", required_argument, nullptr, value};
  case GuideOption::Channels:
    return {"channels", required_argument, nullptr, value};
  case GuideOption::Quiet:
    return {"quiet", no_argument, nullptr, value};
  case GuideOption::Verbose:
    return {"verbose", no_argument, nullptr, value};
  case GuideOption::RemoveOldCodes:
    return {"remove-old-codes", no_argument, nullptr, value};
  }
  // Reached only by a value outside the enum.
  return {nullptr, 0, nullptr, 0};
}

} // namespace

// Keeps the order offered and adds no all-zero entry, which getopt_long needs at the end of its
// table.
std::vector<option> guideOptionEntries(std::initializer_list<GuideOption> offered) {
  std::vector<option> entries;
  std::transform(offered.begin(), offered.end(), std::back_inserter(entries), guideOptionEntry);
  return entries;
}

void takeGuideOption(GuideOptions &options, int value, std::string_view argument) {
  // Undoes the offset: 514 - 512 is 2, Channels. A value that matches no case changes nothing.
  switch (static_cast<GuideOption>(value - kFirstGuideOption)) {
  case GuideOption::Xmltv:
    options.xmltv = true;
    return;
  case GuideOption::TimeZone:
    // Kept as a view, so the argument's text must outlive options. An empty argument still counts
    // as a zone given, unlike an empty channels path.
    options.timezone = argument;
    return;
  case GuideOption::Channels:
    options.channelsPath = argument;
    return;
  case GuideOption::Quiet:
    options.quiet = true;
    return;
  case GuideOption::Verbose:
    options.verbose = true;
    return;
  case GuideOption::RemoveOldCodes:
    options.removeOldCodes = true;
    return;
  }
}

std::string guideUsageError(const GuideOptions &options, bool tableOrLines, std::size_t operands) {
  if (options.xmltv) {
    if (tableOrLines)
      return std::string(guideMessageText(GuideMessage::XmltvOrTable));
    // No operand is allowed: the guide then comes from the standard input.
    if (operands > 1)
      return std::string(guideMessageText(GuideMessage::XmltvReadsOneFile));
  } else if (options.timezone || !options.channelsPath.empty()) {
    return std::string(guideMessageText(GuideMessage::ZoneAndChannelsNeedXmltv));
  }
  return {};
}

} // namespace quorvex
