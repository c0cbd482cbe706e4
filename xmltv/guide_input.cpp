// What both XMLTV modes read before the guide: its channels file, if any, and the guide
// itself, from a file or the standard input.
#include "xmltv/guide_input.h"

#include "io/descriptor_io.h"
#include "tool/field_quoting.h"
#include "tool/tool_output.h"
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
    writeAll(STDERR_FILENO,
             messageLine(program, {quoteField(file, file.size()), ": ", read.problem}));
    return false;
  }
  channels = std::move(read.table);
  return true;
}

int openGuideInput(std::string_view program, std::optional<std::string_view> path) {
  if (!path) {
    if (!inputIsOutput())
      return STDIN_FILENO;
    writeAll(STDERR_FILENO, messageLine(program, {"standard input: input file is output file"}));
    return -1;
  }
  const std::string file(*path);
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    writeAll(STDERR_FILENO,
             messageLine(program, {quoteField(file, file.size()), ": ", std::strerror(errno)}));
    return -1;
  }
  if (readsTheOutputFile(fd)) {
    ::close(fd);
    writeAll(STDERR_FILENO,
             messageLine(program, {quoteField(file, file.size()), ": input file is output file"}));
    return -1;
  }
  return fd;
}

int readGuideOfOptions(std::string_view program, const ToolOptions &options,
                       std::optional<ChannelTable> &channels,
                       const std::function<int(int fd, std::string_view name)> &read) {
  if (!loadChannelsOption(program, options.channelsPath, channels))
    return 1;
  useTimeZone(options.timezone);
  const std::optional<std::string_view> path =
      options.operands.empty() ? std::nullopt : std::optional(options.operands.front());
  const int fd = openGuideInput(program, path);
  if (fd < 0)
    return 1;
  const int status = read(fd, path.value_or("standard input"));
  if (path)
    ::close(fd);
  return status;
}

} // namespace quorvex
