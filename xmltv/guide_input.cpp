// What both XMLTV modes read before the guide: its channels file, if any, and the guide
// itself, from a file or the standard input.
#include "xmltv/guide_input.h"

#include "io/descriptor_io.h"
#include "tool/field_quoting.h"
#include "tool/tool_output.h"
#include "tool/tool_run.h"
#include "xmltv/guide_time.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace quorvex {

bool loadChannelsOption(std::string_view program, std::string_view path,
                        std::optional<ChannelTable> &channels) {
  if (path.empty())
    return true;
  const std::string file(path);
  ChannelsFile read = readChannelsFile(file.c_str());
  if (!read.problem.empty()) {
    writeAll(STDERR_FILENO, messageLine(program, {quoteName(file), ": ", read.problem}));
    return false;
  }
  channels = std::move(read.table);
  return true;
}

int readGuideOfOptions(std::string_view program, const ToolOptions &options,
                       std::optional<ChannelTable> &channels,
                       const std::function<int(int fd, std::string_view name)> &read) {
  if (!loadChannelsOption(program, options.channelsPath, channels))
    return 1;
  useTimeZone(options.timezone);
  const std::optional<std::string_view> path =
      options.operands.empty() ? std::nullopt : std::optional(options.operands.front());
  const int fd = openInput(program, path);
  if (fd < 0)
    return 1;
  const int status = read(fd, path.value_or(kStandardInputName));
  if (path)
    ::close(fd);
  return status;
}

} // namespace quorvex
