// The line source: the bytes of one input, handed out line by line with the rules for line
// ends, padding at the end of the input and keyboard lines.
#include "io/line_source.h"

#include "io/descriptor_io.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace quorvex {

namespace {

constexpr std::size_t kKeyboardLineLimit = 130;
// Of a long run of padding bytes that fills the buffer, only its head is kept while the source
// reads on to see whether the input ends with it: a padding byte in a number makes it
// malformed at once, and an answer line keeps 20 characters, so no reader ever tells the rest
// of such a run apart. A buffer smaller than twice this keeps half of itself.
constexpr std::size_t kPaddingHeadKept = 256;
constexpr char kCtrlZ = 26;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool isPadding(char c) { return c == '\0' || c == kCtrlZ; }

// Where the first byte c of text is from its byte at on, or text's size when it has none.
std::size_t findByte(std::string_view text, char c, std::size_t at) {
  assert(at <= text.size());
  const void *found = std::memchr(text.data() + at, c, text.size() - at);
  return found == nullptr
             ? text.size()
             : static_cast<std::size_t>(static_cast<const char *>(found) - text.data());
}

std::string_view bytesAtHand(const LineSource &source) {
  return {source.bytes + source.begin, source.end - source.begin};
}

// Moves the unread bytes to the front and reads more behind them. False when nothing more
// came: the source has ended or failed, or the buffer is full.
bool fillSource(LineSource &source) {
  if (source.endReached)
    return false;
  if (source.begin > 0) {
    std::memmove(source.storage.data(), source.storage.data() + source.begin,
                 source.end - source.begin);
    source.end -= source.begin;
    source.begin = 0;
  }
  const std::size_t room = source.storage.size() - source.end;
  if (room == 0)
    return false;
  if (source.beforeRefill != nullptr)
    source.beforeRefill(source.refillContext);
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

// Both line ends are known to be absent from the first count bytes at hand.
void markSearched(LineSource &source, std::size_t count) {
  source.noLineFeed = source.noCarriageReturn = count;
}

void discardAll(LineSource &source) {
  source.begin = source.end = 0;
  markSearched(source, 0);
  source.endReached = true;
}

// Fills the buffer until count bytes or a line end are at hand, or nothing more comes.
void fillFor(LineSource &source, std::size_t count) {
  while (source.end - source.begin < count &&
         findByte(bytesAtHand(source), '\n', 0) == source.end - source.begin &&
         findByte(bytesAtHand(source), '\r', 0) == source.end - source.begin &&
         fillSource(source)) {
  }
}

// Keyboard rules, applied once at the start of each line: the whole line must be at hand, it
// may hold at most 130 characters, and a line ending in Ctrl-Z is the end of the input.
void checkKeyboardLine(LineSource &source) {
  for (;;) {
    const std::string_view rest = bytesAtHand(source);
    const std::size_t length = rest.find('\n');
    if (length != std::string_view::npos) {
      if (length > kKeyboardLineLimit) {
        discardAll(source);
        source.failure = InputError::LineTooLong;
      } else if (length > 0 && rest[length - 1] == kCtrlZ) {
        discardAll(source);
      }
      return;
    }
    if (rest.size() > kKeyboardLineLimit) {
      discardAll(source);
      source.failure = InputError::LineTooLong;
      return;
    }
    if (!fillSource(source))
      return; // the last line, without a line break
  }
}

// Drops what is left of a line whose content ended at a carriage return, up to and with its
// line feed.
void dropLineTail(LineSource &source) {
  source.skippingTail = false;
  markSearched(source, 0);
  for (;;) {
    const std::size_t lineFeed = bytesAtHand(source).find('\n');
    if (lineFeed != std::string_view::npos) {
      source.begin += lineFeed + 1;
      return;
    }
    source.begin = source.end;
    if (!fillSource(source))
      return;
  }
}

// The number of padding bytes at the end of text.
std::size_t paddingAtEnd(std::string_view text) {
  return static_cast<std::size_t>(std::find_if_not(text.rbegin(), text.rend(), isPadding) -
                                  text.rbegin());
}

// Hands over the first size bytes at hand as a piece of the current line, and takes them.
inline LinePiece handOver(LineSource &source, std::size_t size, bool lineEnds,
                          std::size_t lineBreakSize) {
  assert(size + lineBreakSize <= source.end - source.begin);
  const char *const start = source.bytes + source.begin;
  if (!source.insideLine)
    ++source.lineNumber;
  source.insideLine = !lineEnds;
  const std::size_t taken = size + lineBreakSize;
  source.begin += taken;
  source.noLineFeed = source.noLineFeed > taken ? source.noLineFeed - taken : 0;
  source.noCarriageReturn = source.noCarriageReturn > taken ? source.noCarriageReturn - taken : 0;
  return {{start, size}, lineEnds, static_cast<std::uint8_t>(lineBreakSize)};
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
  // An empty view may hold no pointer at all; the source still makes views from one.
  source.bytes = bytes.empty() ? "" : bytes.data();
  source.end = bytes.size();
  source.endReached = true;
  source.name = name;
  source.keyboard = keyboard;
  return source;
}

std::optional<LinePiece> takeLinePiece(LineSource &source) {
  if (source.skippingTail)
    dropLineTail(source);
  if (source.keyboard && !source.insideLine && !source.failure)
    checkKeyboardLine(source);
  for (;;) {
    if (source.failure)
      return std::nullopt;
    const std::string_view rest = bytesAtHand(source);
    // The first line feed and the first carriage return, each looked for only where no
    // search has been before; a carriage return before the line feed ends the line's content.
    const std::size_t lineFeed = findByte(rest, '\n', source.noLineFeed);
    source.noLineFeed = lineFeed;
    if (source.noCarriageReturn < lineFeed)
      source.noCarriageReturn = findByte(rest, '\r', source.noCarriageReturn);
    const std::size_t carriageReturn = source.noCarriageReturn;
    if (carriageReturn < lineFeed) {
      const std::size_t after = carriageReturn + 1;
      if (!source.crEndsLine) {
        // The rest of the line, up to its line feed, is dropped: now when it is at hand.
        const LinePiece piece = handOver(source, carriageReturn, true, 1);
        if (lineFeed < rest.size()) {
          source.begin += lineFeed - carriageReturn;
          markSearched(source, 0);
        } else {
          source.skippingTail = true;
        }
        return piece;
      }
      if (after < rest.size())
        return handOver(source, carriageReturn, true, rest[after] == '\n' ? 2 : 1);
      // The line feed of a CR LF may be the next read's first byte.
      if (fillSource(source))
        continue;
      if (source.endReached)
        return source.failure ? std::nullopt
                              : std::optional(handOver(source, carriageReturn, true, 1));
      // A full buffer: its content so far, and the carriage return is looked at again.
      return handOver(source, carriageReturn, false, 0);
    }
    if (lineFeed < rest.size())
      return handOver(source, lineFeed, true, 1);
    markSearched(source, rest.size());
    if (fillSource(source))
      continue;
    if (source.failure)
      return std::nullopt;
    const std::string_view held = bytesAtHand(source);
    const std::size_t padding = paddingAtEnd(held);
    if (source.endReached) {
      // The last line, without a line break: padding after its content ends the input.
      if (padding == held.size() && !source.insideLine) {
        discardAll(source);
        return std::nullopt;
      }
      const LinePiece piece = handOver(source, held.size() - padding, true, 0);
      discardAll(source);
      return piece;
    }
    // The buffer is full and holds no line end. Padding at its end may be the last bytes of
    // the input, so it waits for what follows.
    if (padding < held.size()) {
      const LinePiece piece = handOver(source, held.size() - padding, false, 0);
      markSearched(source, padding);
      return piece;
    }
    const std::size_t kept = std::min(kPaddingHeadKept, held.size() / 2);
    source.end = source.begin + kept;
    markSearched(source, kept);
  }
}

void skipRestOfLine(LineSource &source) {
  while (source.insideLine && takeLinePiece(source)) {
  }
}

bool takeUtf8Mark(LineSource &source) {
  fillFor(source, kUtf8Mark.size());
  if (!bytesAtHand(source).starts_with(kUtf8Mark))
    return false;
  source.begin += kUtf8Mark.size();
  markSearched(source, 0);
  return true;
}

bool beginsWith(LineSource &source, std::string_view bytes) {
  fillFor(source, bytes.size());
  return bytesAtHand(source).starts_with(bytes);
}

} // namespace quorvex
