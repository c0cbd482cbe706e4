// The console's reads: answer lines and whole numbers from the standard input.
#pragma once

#include "io/line_source.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quorvex {

// The first 20 characters of an input line, filled with blanks.
inline constexpr std::size_t kAnswerLength = 20;
using AnswerLine = std::array<char, kAnswerLength>;

inline std::string_view answerText(const AnswerLine &line) { return {line.data(), line.size()}; }

// True when all 20 characters are blanks (a tab is no blank): an empty answer.
inline bool isBlankAnswer(const AnswerLine &line) {
  return answerText(line).find_first_not_of(' ') == std::string_view::npos;
}

// Makes source the console's input.
void startConsoleInput(const LineSource &source);

// Makes the file fd (the standard input, a keyboard or not) the console's input, read into the
// console's own buffer.
void startConsoleInputOn(int fd, bool keyboard);

// The buffer in which quorvex reads CHANNEL.MAP.
std::span<char> channelMapBuffer();

// An answer line and the length of its content (0 to 20): every character after it is a blank.
struct Answer {
  AnswerLine line;
  std::size_t length = 0;
};

// Reads one line as an answer. The end of the input is fatal.
Answer readAnswer();

// The same, as its answer line alone.
inline AnswerLine readAnswerLine() { return readAnswer().line; }

// Reads one whole number; a null answer gives current back. Malformed numbers and the end of
// the input are fatal.
std::int32_t readWholeNumber(std::int32_t current);

} // namespace quorvex
