// The line source: the bytes of one input, handed out line by line with the rules for line
// ends, padding at the end of the input and keyboard lines.
#pragma once

#include "io/input_error.h"

#include <array>
#include <cstddef>
#include <cstdint>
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
  // How many bytes from begin on are known to hold no line feed, and no carriage return: each
  // byte is searched once for each.
  std::size_t noLineFeed = 0;
  std::size_t noCarriageReturn = 0;
  std::string_view name; // the source's name in reports
  bool keyboard = false; // a terminal: the line-length and Ctrl-Z rules apply
  // Called with refillContext before each read that may wait: a program whose input is typed
  // shows everything written so far first.
  void (*beforeRefill)(void *context) = nullptr;
  void *refillContext = nullptr;
  bool crEndsLine = false;    // a lone carriage return ends a line, as in the Unix tools;
                              // otherwise it ends only the line's content
  bool endReached = false;    // the source has no more bytes beyond those at hand
  bool insideLine = false;    // a piece of the current line has been handed over, not its end
  bool skippingTail = false;  // the line's content has ended at a carriage return, and the rest
                              // of the line, up to its line feed, is being dropped
  std::size_t lineNumber = 0; // the line of the last piece handed over, from 1
  std::optional<InputError> failure; // a failed read or a refused keyboard line: no more input
  int readError = 0;                 // the errno of a failed read
};

// The buffer of a file source: 64 KiB, the capacity of a pipe.
using SourceBuffer = std::array<char, 65536>;

// A source that reads fd into storage.
LineSource fileSource(int fd, std::string_view name, bool keyboard,
                      std::span<char> storage) noexcept;
// A source of bytes in memory, which must outlive it; they are read in place.
LineSource memorySource(std::string_view bytes, std::string_view name, bool keyboard) noexcept;

// What the source holds of the current line. A line that fits the buffer comes in one piece;
// a longer one in several, in order, each all the bytes at hand.
struct LinePiece {
  std::string_view text;          // bytes of the line's content, valid until the next call
  bool lineEnds = true;           // the content ends after text; otherwise the next piece goes on
  std::uint8_t lineBreakSize = 0; // of the line break after text that ended it: 0 at the end of
                                  // the input, or when the line's content ended at a carriage
                                  // return whose line is dropped up to its line feed (the
                                  // carriage return alone is counted then)
  // The line break as written: "\n", "\r\n" or "\r"; empty at the end of the input.
  std::string_view lineBreak() const { return {text.data() + text.size(), lineBreakSize}; }
};

// Takes the next piece of the current line, or of the next line once the current one has
// ended. Nothing when the input has ended (then failure is empty) or has failed. Every rule
// is applied here: line ends, the padding that ends an input and the keyboard's rules.
std::optional<LinePiece> takeLinePiece(LineSource &source);

// Drops the rest of the current line after a piece that did not end it; the next piece is the
// first of the next line.
void skipRestOfLine(LineSource &source);

// Takes the UTF-8 byte-order mark at the head of the input when it is there; true then. The
// input must not have been read from yet.
bool takeUtf8Mark(LineSource &source);

// Whether the input's next bytes are bytes (a few, no line break among them). Nothing is taken.
bool beginsWith(LineSource &source, std::string_view bytes);

} // namespace quorvex
