// Where a tool's run meets the XMLTV forms: the guide's channels file, its zone and its input,
// as the tool's options name them, and the tool's output as a guide's output.
#pragma once

#include "tool/tool_run.h"
#include "xmltv/channel_table.h"
#include "xmltv/guide_options.h"
#include "xmltv/guide_output.h"

#include <functional>
#include <optional>
#include <string_view>

namespace quorvex {

// Reads the guide that the run's options and guide name: the --channels file into channels and the
// time zone of --timezone first (in use until the guide is read), then read(fd, name, output) on
// FILE, the first operand, or on the standard input, with the run's output as the guide's. The
// status of read, or 1 after writing why the guide cannot be read.
int readGuideOfOptions(
    ToolRun &run, const GuideOptions &guide, std::optional<ChannelTable> &channels,
    const std::function<int(int fd, std::string_view name, GuideOutput &output)> &read);

} // namespace quorvex
