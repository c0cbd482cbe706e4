// The console's reads: answer lines and whole numbers from the standard input.
#include "console/input.h"

#include "console/fatal_error.h"
#include "console/free_numbers.h"
#include "console/output.h"

#include <optional>
#include <span>

namespace quorvex {

namespace {
LineSource consoleInput;
} // namespace

void startConsoleInput(const LineSource &source) {
  consoleInput = source;
  // Whoever drives the program sees everything written so far before it waits for input.
  consoleInput.beforeRefill = flushConsoleOutput;
}

Answer readAnswer() {
  beforeRead();
  Answer answer;
  AnswerLine &line = answer.line;
  line.fill(' ');
  if (peekLineChar(consoleInput) == kEndOfInput)
    fatalInputError(consoleInput.failure.value_or(InputError::EndOfInput), consoleInput.name);
  if (const std::optional<std::string_view> rest = lineAtHand(consoleInput)) {
    // Nearly always the whole line is at hand: its first 20 characters in one copy.
    answer.length = rest->substr(0, line.size()).copy(line.data(), line.size());
    takeLineChars(consoleInput, rest->size());
  } else {
    for (int c = peekLineChar(consoleInput); c >= 0; c = peekLineChar(consoleInput)) {
      if (answer.length < line.size())
        line[answer.length++] = static_cast<char>(c);
      takeLineChar(consoleInput);
    }
  }
  skipRestOfLine(consoleInput);
  if (consoleInput.failure)
    fatalInputError(*consoleInput.failure, consoleInput.name);
  afterRead();
  return answer;
}

std::int32_t readWholeNumber(std::int32_t current) {
  beforeRead();
  std::int32_t value = current;
  if (const std::optional<InputError> error = readFreeNumbers(consoleInput, std::span(&value, 1)))
    fatalInputError(*error, consoleInput.name);
  afterRead();
  return value;
}

} // namespace quorvex
