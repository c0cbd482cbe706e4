// quorvex-decode --xmltv: every programme of a guide that carries a videoplus code, checked
// against the programme's own start, length and channel.
#pragma once

#include "dialogue/channel_map.h"
#include "records/recording_code.h"
#include "xmltv/channel_table.h"
#include "xmltv/guide_output.h"

#include <optional>
#include <string_view>

namespace quorvex {

struct GuideCheckOptions {
  bool tsv = false;
  bool round = false;  // the programme's times rounded, as --round encoded them
  bool toZone = false; // times converted to the zone in use
  ChannelMap map = identityChannelMap();
  std::optional<ChannelTable> channels; // from --channels; otherwise the display names
};

inline constexpr std::string_view kGuideTsvHeader =
    "channel\tstart\ttitle\tcode\tcode start\tcode minutes\tcode channels\tresult\n";

// Checks the guide of fd (named name in messages), one row per programme with a code; gives
// back the exit status: 0 when every code agrees, 1 when any does not, cannot be decoded, or
// the document is not well-formed or cannot be read.
int checkGuideCodes(int fd, std::string_view name, const GuideCheckOptions &options,
                    const ChannelLists &answers, GuideOutput &output);

} // namespace quorvex
