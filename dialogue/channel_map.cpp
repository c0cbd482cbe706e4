// The ChannelMap: the channel numbers the user knows, translated to those that enter a code.
#include "dialogue/channel_map.h"

#include "console/fatal_error.h"
#include "console/free_numbers.h"

#include <array>
#include <cassert>
#include <cerrno>
#include <cstddef>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {

namespace {

constexpr const char *kChannelMapFile = "CHANNEL.MAP";

std::array<std::int32_t, 100> channelMap{};

void setIdentity() {
  for (std::size_t i = 0; i < channelMap.size(); ++i)
    channelMap[i] = static_cast<std::int32_t>(i) + 1;
}

[[noreturn]] void refuseOpening() {
  fatalInputError(InputError::OpenRefused, "OPEN", kChannelMapFile);
}

} // namespace

void applyChannelMapPairs(ByteSource &source) {
  setIdentity();
  // The entry and value variables carry over from pair to pair, for the null and slash forms.
  std::array<std::int32_t, 2> pair{0, 0};
  while (readFreeNumbers(source, pair) == FreeReadOutcome::Complete) {
    const std::int32_t entry = pair[0];
    if (entry >= 1 && entry <= 100)
      channelMap[static_cast<std::size_t>(entry - 1)] = pair[1];
  }
}

void loadChannelMap() {
  setIdentity();
  struct stat status {};
  if (::stat(kChannelMapFile, &status) != 0) {
    if (errno == ENOENT)
      return;
    refuseOpening();
  }
  // Only a regular file is read: a directory, a device or a pipe of that name is refused, and
  // opening without blocking keeps a pipe from stalling the start.
  const int fd = ::open(kChannelMapFile, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0)
    refuseOpening();
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    refuseOpening();
  }
  ByteSource source = fileSource(fd, kChannelMapFile, false);
  applyChannelMapPairs(source);
  ::close(fd);
}

std::int32_t channelMapEntry(std::int32_t channel) {
  assert(channel >= 1 && channel <= 100);
  return channelMap[static_cast<std::size_t>(channel - 1)];
}

} // namespace quorvex
