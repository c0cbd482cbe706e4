// The ChannelMap: the channel numbers the user knows, translated to those that enter a code.
#include "dialogue/channel_map.h"

#include "console/free_numbers.h"
#include "io/descriptor_io.h"

#include <array>
#include <cassert>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {

ChannelMap identityChannelMap() {
  ChannelMap map;
  for (std::size_t i = 0; i < map.entries.size(); ++i)
    map.entries[i] = static_cast<std::int32_t>(i) + 1;
  return map;
}

std::int32_t channelMapEntry(const ChannelMap &map, std::int32_t channel) {
  assert(channel >= 1 && channel <= 100);
  return map.entries[static_cast<std::size_t>(channel - 1)];
}

std::int32_t mappedChannel(const ChannelMap &map, std::int32_t channel) {
  assert(channel >= 1);
  return channel <= 100 ? channelMapEntry(map, channel) : channel;
}

std::optional<InputError> applyChannelMapPairs(LineSource &source, ChannelMap &map) {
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
      map.entries[static_cast<std::size_t>(entry - 1)] = pair[1];
  }
}

ChannelMapReading readChannelMapFile(const char *path, std::span<char> buffer) {
  ChannelMapReading reading;
  struct stat status {};
  if (::stat(path, &status) != 0) {
    // A name that is there but leads nowhere is a map that cannot be opened, not a missing
    // map: codes for the identity map would be codes for the wrong channels.
    if (errno == ENOENT && ::lstat(path, &status) == 0) {
      reading.error = InputError::OpenRefused;
      reading.opening.problem = OpenProblem::DanglingLink;
    } else if (errno == ENOENT) {
      reading.missing = true;
    } else {
      reading.error = InputError::OpenRefused;
      reading.opening = {-1, OpenProblem::SystemError, errno};
    }
    return reading;
  }
  const RegularFile file = openRegularFile(path);
  if (file.fd < 0) {
    reading.error = InputError::OpenRefused;
    reading.opening = file;
    return reading;
  }
  LineSource source = fileSource(file.fd, path, false, buffer);
  takeUtf8Mark(source);
  reading.error = applyChannelMapPairs(source, reading.map);
  reading.readError = source.readError;
  if (reading.error && reading.error != InputError::DeviceFailed)
    reading.errorLine = source.lineNumber;
  ::close(file.fd);
  return reading;
}

} // namespace quorvex
