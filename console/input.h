// The console's reads: answer lines and whole numbers from the standard input.
#pragma once

#include "console/byte_source.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace quorvex {

// The first 20 characters of an input line, filled with blanks.
using AnswerLine = std::array<char, 20>;

inline std::string_view answerText(const AnswerLine &line) { return {line.data(), line.size()}; }

// True when all 20 characters are blanks (a tab is no blank): an empty answer.
inline bool isBlankAnswer(const AnswerLine &line) {
  return answerText(line).find_first_not_of(' ') == std::string_view::npos;
}

// Makes source the console's input; the program starts it on the standard input.
void startConsoleInput(const ByteSource &source);

// Reads one line as an answer line. The end of the input is fatal.
AnswerLine readAnswerLine();

// Reads one whole number; a null answer gives current back. Malformed numbers and the end of
// the input are fatal.
std::int32_t readWholeNumber(std::int32_t current);

} // namespace quorvex
