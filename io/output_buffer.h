// The one buffered writer of every program: bytes collect in a buffer of a pipe's capacity
// and are written out when it is full and whenever its owner flushes it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace quorvex {

// Where the bytes go: a file descriptor, or (for tests) a string in memory.
struct OutputSink {
  int fd = 1;
  std::string *memory = nullptr;
};

// Large: its owner keeps it off the stack.
struct OutputBuffer {
  OutputSink sink;
  std::array<char, 65536> bytes{}; // only the first used are set
  std::size_t used = 0;
  bool failed = false; // a write failed: what comes after it is dropped
  int writeError = 0;  // the errno of that write
};

// Empties the buffer and points it at sink, as a new run's.
void startOutputBuffer(OutputBuffer &buffer, OutputSink sink);

// Writes out what is buffered. False when this write or an earlier one failed.
bool flushOutputBuffer(OutputBuffer &buffer);

// Adds bytes, writing the buffer out whenever it is full.
void putBytesAcrossFlushes(OutputBuffer &buffer, std::string_view bytes);

// The same. Nearly always the bytes fit, and they are copied in at once.
inline void putBytes(OutputBuffer &buffer, std::string_view bytes) {
  if (bytes.size() > buffer.bytes.size() - buffer.used)
    return putBytesAcrossFlushes(buffer, bytes);
  std::copy(bytes.begin(), bytes.end(), buffer.bytes.data() + buffer.used);
  buffer.used += bytes.size();
}

// The next count bytes of the buffer (count at most its size), for the caller to fill: the
// buffer is written out first when they do not fit.
std::span<char> takeRoom(OutputBuffer &buffer, std::size_t count);

} // namespace quorvex
