// The ChannelMap: the channel numbers the user knows, translated to those that enter a code.
#include "dialogue/channel_map.h"

#include "console/free_numbers.h"

#include <array>
#include <cassert>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {

namespace {

constexpr const char *kChannelMapFile = "CHANNEL.MAP";

using ChannelMap = std::array<std::int32_t, 100>;

constexpr ChannelMap identityMap() noexcept {
  ChannelMap map{};
  for (std::size_t i = 0; i < map.size(); ++i)
    map[i] = static_cast<std::int32_t>(i) + 1;
  return map;
}

ChannelMap channelMap = identityMap();

} // namespace

std::optional<InputError> applyChannelMapPairs(LineSource &source) {
  channelMap = identityMap();
  // The entry and value variables carry over from pair to pair, for the null and slash forms.
  std::array<std::int32_t, 2> pair{0, 0};
  for (;;) {
    const std::optional<InputError> error = readFreeNumbers(source, pair);
    if (error == InputError::EndOfInput)
      return std::nullopt; // a lone number at the end is dropped
    if (error)
      return error;
    const std::int32_t entry = pair[0];
    if (entry >= 1 && entry <= 100)
      channelMap[static_cast<std::size_t>(entry - 1)] = pair[1];
  }
}

ChannelMapReading readChannelMapFile(const char *path) {
  channelMap = identityMap();
  struct stat status {};
  if (::stat(path, &status) != 0) {
    // A name that is there but leads nowhere is a map that cannot be opened, not a missing
    // map: codes for the identity map would be codes for the wrong channels.
    if (errno == ENOENT && ::lstat(path, &status) == 0)
      return {false, InputError::OpenRefused, "dangling symbolic link"};
    if (errno == ENOENT)
      return {true, std::nullopt, {}};
    return {false, InputError::OpenRefused, std::strerror(errno)};
  }
  // Only a regular file is read: a directory, a device or a pipe of that name is refused, and
  // opening without blocking keeps a pipe from stalling the start.
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0)
    return {false, InputError::OpenRefused, std::strerror(errno)};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return {false, InputError::OpenRefused, "not a regular file"};
  }
  static SourceBuffer buffer;
  LineSource source = fileSource(fd, path, false, buffer);
  const std::optional<InputError> error = applyChannelMapPairs(source);
  ::close(fd);
  return {false, error, {}};
}

void loadChannelMap() {
  const ChannelMapReading reading = readChannelMapFile(kChannelMapFile);
  if (reading.error)
    fatalInputError(*reading.error, kChannelMapFile);
}

std::int32_t channelMapEntry(std::int32_t channel) {
  assert(channel >= 1 && channel <= 100);
  return channelMap[static_cast<std::size_t>(channel - 1)];
}

} // namespace quorvex
