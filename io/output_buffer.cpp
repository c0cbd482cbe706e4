// The one buffered writer of every program: bytes collect in a buffer of a pipe's capacity
// and are written out when it is full and whenever its owner flushes it.
#include "io/output_buffer.h"

#include "io/descriptor_io.h"

#include <algorithm>
#include <cassert>
#include <cerrno>

namespace quorvex {

void startOutputBuffer(OutputBuffer &buffer, OutputSink sink) {
  buffer.sink = sink;
  buffer.used = 0;
  buffer.failed = false;
  buffer.writeError = 0;
}

bool flushOutputBuffer(OutputBuffer &buffer) {
  const std::string_view pending(buffer.bytes.data(), buffer.used);
  buffer.used = 0;
  if (buffer.failed)
    return false;
  if (buffer.sink.memory != nullptr) {
    buffer.sink.memory->append(pending);
    return true;
  }
  if (!writeAll(buffer.sink.fd, pending)) {
    buffer.failed = true;
    buffer.writeError = errno;
  }
  return !buffer.failed;
}

void putBytesAcrossFlushes(OutputBuffer &buffer, std::string_view bytes) {
  while (!bytes.empty()) {
    if (buffer.used == buffer.bytes.size())
      flushOutputBuffer(buffer);
    const std::size_t count = std::min(bytes.size(), buffer.bytes.size() - buffer.used);
    std::copy_n(bytes.data(), count, buffer.bytes.data() + buffer.used);
    buffer.used += count;
    bytes.remove_prefix(count);
  }
}

std::span<char> takeRoom(OutputBuffer &buffer, std::size_t count) {
  assert(count <= buffer.bytes.size());
  if (count > buffer.bytes.size() - buffer.used)
    flushOutputBuffer(buffer);
  const std::span<char> room(buffer.bytes.data() + buffer.used, count);
  buffer.used += count;
  return room;
}

} // namespace quorvex
