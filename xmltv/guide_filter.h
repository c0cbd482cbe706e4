// quorvex-encode --xmltv: a guide copied byte for byte, with videoplus="CODE" set on each
// programme that has a code.
#pragma once

#include "dialogue/channel_map.h"
#include "xmltv/channel_table.h"
#include "xmltv/guide_output.h"

#include <optional>
#include <string_view>

namespace quorvex {

struct GuideFilterOptions {
  bool round = false;
  bool toZone = false;         // times converted to the zone in use
  bool quiet = false;          // no coverage summary
  bool verbose = false;        // a line for each programme without a code, and each twin
  bool removeOldCodes = false; // the videoplus of a programme without a code goes
  ChannelMap map = identityChannelMap();
  std::optional<ChannelTable> channels; // from --channels; otherwise the display names
};

// Filters the guide of fd (named name in messages) to output; gives back the exit status: 0
// when the whole document was read and written, 1 when it is not well-formed or reading or
// writing failed.
int fillGuideCodes(int fd, std::string_view name, const GuideFilterOptions &options,
                   GuideOutput &output);

} // namespace quorvex
