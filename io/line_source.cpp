// The line source: the bytes of one input, handed out line by line with the rules for line
// ends, padding at the end of the input and keyboard lines.
#include "io/line_source.h"

#include "io/descriptor_io.h"

#include <algorithm>
#include <cstring>

namespace quorvex {

namespace {

constexpr std::size_t kKeyboardLineLimit = 130;
// Of a long run of padding bytes in the middle of the input, only its head is kept: a padding
// byte in a number makes it malformed at once, and an answer line keeps 20 characters, so no
// reader ever tells the rest of such a run apart.
constexpr std::size_t kPaddingHeadKept = 256;
constexpr char kCtrlZ = 26;

bool isPadding(char c) { return c == '\0' || c == kCtrlZ; }

// Whether c ends a line's content. Nearly every byte is above both line ends, and one
// comparison passes it.
bool isLineEnd(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= '\r' && (byte == '\n' || byte == '\r');
}

// Moves the unread bytes to the front and reads more behind them. False when nothing more
// came: the source has ended, or the buffer is full.
bool fillSource(LineSource &source) {
  if (source.endReached)
    return false;
  if (source.begin > 0) {
    std::memmove(source.storage.data(), source.storage.data() + source.begin,
                 source.end - source.begin);
    source.end -= source.begin;
    source.dropped += source.begin;
    source.begin = 0;
  }
  const std::size_t room = source.storage.size() - source.end;
  if (room == 0)
    return false;
  if (source.beforeRefill != nullptr)
    source.beforeRefill();
  const ReadOutcome got = readSome(source.fd, source.storage.data() + source.end, room);
  if (got.failed) {
    source.failure = InputError::DeviceFailed;
    source.readError = got.error;
  }
  if (got.count == 0) {
    source.endReached = true;
    return false;
  }
  source.end += got.count;
  return true;
}

void discardAll(LineSource &source) {
  source.begin = source.end = 0;
  source.endReached = true;
}

// True when nothing but padding bytes is left before the end of the input.
bool onlyPaddingRemains(LineSource &source) {
  std::size_t scanned = 0;
  for (;;) {
    for (; source.begin + scanned < source.end; ++scanned)
      if (!isPadding(source.bytes[source.begin + scanned])) {
        source.knownNotTail = scanned;
        return false;
      }
    if (source.endReached)
      return true;
    if (scanned > kPaddingHeadKept) {
      source.end = source.begin + kPaddingHeadKept;
      scanned = kPaddingHeadKept;
    }
    if (!fillSource(source))
      return source.endReached;
  }
}

void refuseLine(LineSource &source) {
  discardAll(source);
  source.failure = InputError::LineTooLong;
}

// Keyboard rules, applied once at the start of each line: the whole line must be at hand, it
// may hold at most 130 characters, and a line ending in Ctrl-Z is the end of the input.
void checkKeyboardLine(LineSource &source) {
  source.lineChecked = true;
  for (;;) {
    const char *start = source.bytes + source.begin;
    const std::size_t available = source.end - source.begin;
    const void *lineFeed = std::memchr(start, '\n', available);
    if (lineFeed != nullptr) {
      const auto length = static_cast<std::size_t>(static_cast<const char *>(lineFeed) - start);
      if (length > kKeyboardLineLimit)
        return refuseLine(source);
      if (length > 0 && start[length - 1] == kCtrlZ)
        discardAll(source);
      return;
    }
    if (available > kKeyboardLineLimit)
      return refuseLine(source);
    if (!fillSource(source))
      return; // the last line, without a line break
  }
}

} // namespace

LineSource fileSource(int fd, std::string_view name, bool keyboard,
                      std::span<char> storage) noexcept {
  LineSource source;
  source.fd = fd;
  source.storage = storage;
  source.bytes = storage.data();
  source.name = name;
  source.keyboard = keyboard;
  return source;
}

LineSource memorySource(std::string_view bytes, std::string_view name, bool keyboard) noexcept {
  LineSource source;
  // An empty view may hold no pointer at all; the readers still search and step from one.
  source.bytes = bytes.empty() ? "" : bytes.data();
  source.end = bytes.size();
  source.endReached = true;
  source.name = name;
  source.keyboard = keyboard;
  return source;
}

int peekLineCharByRules(LineSource &source) {
  if (source.keyboard && !source.lineChecked)
    checkKeyboardLine(source);
  if (source.failure || (source.begin == source.end && !fillSource(source)))
    return kEndOfInput;
  const char c = source.bytes[source.begin];
  if (c == '\n' || c == '\r')
    return kLineEnd;
  if (isPadding(c) && source.knownNotTail == 0 && onlyPaddingRemains(source)) {
    discardAll(source);
    return kEndOfInput;
  }
  return static_cast<unsigned char>(c);
}

std::optional<std::string_view> lineAtHand(LineSource &source) {
  if (source.keyboard && !source.lineChecked)
    return std::nullopt;
  for (std::size_t searched = 0;;) {
    if (source.failure)
      return std::nullopt;
    // A carriage return or line feed behind the content: no padding rule can apply to it.
    const char *const content = source.bytes + source.begin;
    const char *const end = source.bytes + source.end;
    const char *const lineEnd = std::find_if(content + searched, end, isLineEnd);
    if (lineEnd != end)
      return std::string_view(content, static_cast<std::size_t>(lineEnd - content));
    searched = source.end - source.begin;
    if (!fillSource(source))
      return std::nullopt;
  }
}

void skipRestOfLineByRules(LineSource &source) {
  const auto endsLine = [&source](char c) { return c == '\n' || (c == '\r' && source.crEndsLine); };
  for (;;) {
    const char *const start = source.bytes + source.begin;
    const char *const end = source.bytes + source.end;
    const char *const lineEnd = std::find_if(start, end, endsLine);
    if (lineEnd != end) {
      source.begin += static_cast<std::size_t>(lineEnd - start) + 1;
      // The line feed of a CR LF may be the next read's first byte.
      if (*lineEnd == '\r' && (source.begin < source.end || fillSource(source)) &&
          source.bytes[source.begin] == '\n')
        ++source.begin;
      break;
    }
    source.begin = source.end;
    if (!fillSource(source))
      break;
  }
  source.lineChecked = false;
  source.knownNotTail = 0;
}

} // namespace quorvex
