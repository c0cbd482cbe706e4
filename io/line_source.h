// The line source: the bytes of one input, handed out line by line with the rules for line
// ends, padding at the end of the input and keyboard lines.
#pragma once

#include "io/input_error.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace quorvex {

struct LineSource {
  int fd = -1;                 // -1: only the bytes given in memory
  std::span<char> storage;     // a file source's buffer, which its reads fill
  const char *bytes = nullptr; // the bytes at hand: storage's, or a memory source's own
  std::size_t begin = 0;       // the next byte of bytes
  std::size_t end = 0;         // one past the last byte at hand
  std::string_view name;       // the source's name in reports: "CON" or "CHANNEL.MAP"
  bool keyboard = false;       // a terminal: the line-length and Ctrl-Z rules apply
  // Called before each read that may wait: quorvex shows everything written so far first.
  void (*beforeRefill)() = nullptr;
  bool crEndsLine = false;      // a lone carriage return ends a line, as in the Unix tools;
                                // otherwise it ends only the line's content
  bool endReached = false;      // the source has no more bytes beyond those at hand
  bool lineChecked = false;     // keyboard: the current line has passed its rules
  std::size_t knownNotTail = 0; // bytes from begin on known to be followed by more than padding
  std::size_t dropped = 0;      // bytes taken and dropped from the buffer's front by refills
  std::optional<InputError> failure; // a failed read or a refused keyboard line: no more input
  int readError = 0;                 // the errno of a failed read
};

// How many bytes of the input have been taken so far.
inline std::size_t bytesTaken(const LineSource &source) { return source.dropped + source.begin; }

// The buffer of a file source: 64 KiB, the capacity of a pipe. Sources keep theirs in static
// storage, off the stack.
using SourceBuffer = std::array<char, 65536>;

// What peekLineChar gives besides a character (0 to 255).
inline constexpr int kLineEnd = -1;
inline constexpr int kEndOfInput = -2;

// A source that reads fd into storage.
LineSource fileSource(int fd, std::string_view name, bool keyboard,
                      std::span<char> storage) noexcept;
// A source of bytes in memory, which must outlive it; they are read in place.
LineSource memorySource(std::string_view bytes, std::string_view name, bool keyboard) noexcept;

// The next character of the current line's content, kLineEnd once the content is over (at a
// line feed or a carriage return), or kEndOfInput when the source has nothing left or has
// failed (then failure tells why). Every rule is applied here.
int peekLineCharByRules(LineSource &source);

// The same. A reader peeks at every character, so an ordinary one already in the buffer, of a
// line whose keyboard rules are settled, is given at once; every other takes the rules.
inline int peekLineChar(LineSource &source) {
  if (source.begin < source.end && !source.failure && (!source.keyboard || source.lineChecked)) {
    const auto c = static_cast<unsigned char>(source.bytes[source.begin]);
    if (c != '\n' && c != '\r' && c != '\0' && c != 26)
      return c;
  }
  return peekLineCharByRules(source);
}

// Moves past the character that peekLineChar gave.
inline void takeLineChar(LineSource &source) {
  ++source.begin;
  if (source.knownNotTail > 0)
    --source.knownNotTail;
}

// The rest of the current line's content, up to the carriage return or line feed that ends
// it, when all of it fits in the buffer and no keyboard rule is pending: the buffer is filled
// as far as the line's end. Otherwise nothing, and the line is to be taken a character at a
// time by the rules: a line longer than the buffer, or the last one without a line break.
std::optional<std::string_view> lineAtHand(LineSource &source);

// Moves past count characters of the current line's content, as takeLineChar does one.
inline void takeLineChars(LineSource &source, std::size_t count) {
  source.begin += count;
  source.knownNotTail = source.knownNotTail > count ? source.knownNotTail - count : 0;
}

// Drops the rest of the current line with its line break (a line feed; with crEndsLine also a
// lone carriage return or CR LF); the next character is the first of the next line.
void skipRestOfLineByRules(LineSource &source);

// The same. A reader has nearly always taken the whole content, and the line feed comes next.
inline void skipRestOfLine(LineSource &source) {
  if (source.begin < source.end && source.bytes[source.begin] == '\n') {
    ++source.begin;
    source.lineChecked = false;
    source.knownNotTail = 0;
    return;
  }
  skipRestOfLineByRules(source);
}

} // namespace quorvex
