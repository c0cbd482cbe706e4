// The console's reads: answer lines and whole numbers from the standard input.
#include "console/input.h"

#include "console/fatal_error.h"
#include "console/free_numbers.h"
#include "console/output.h"

#include <optional>
#include <span>

namespace quorvex {

namespace {
// The console's input, and the buffers of the two files that quorvex reads: the keyboard's
// and CHANNEL.MAP's.
LineSource consoleInput;
SourceBuffer keyboardBuffer;
SourceBuffer mapFileBuffer;

void flushBeforeWait(void * /*context*/) { flushConsoleOutput(); }
} // namespace

void startConsoleInput(const LineSource &source) {
  consoleInput = source;
  // Whoever drives the program sees everything written so far before it waits for input.
  consoleInput.beforeRefill = flushBeforeWait;
}

void startConsoleInputOn(int fd, bool keyboard) {
  startConsoleInput(fileSource(fd, kConsoleName, keyboard, keyboardBuffer));
}

std::span<char> channelMapBuffer() { return mapFileBuffer; }

Answer readAnswer() {
  beforeRead();
  Answer answer;
  AnswerLine &line = answer.line;
  line.fill(' ');
  // The first 20 characters of the line, which may come in several pieces.
  for (;;) {
    const std::optional<LinePiece> piece = takeLinePiece(consoleInput);
    if (!piece)
      fatalInputError(consoleInput.failure.value_or(InputError::EndOfInput), consoleInput.name);
    const std::size_t room = line.size() - answer.length;
    answer.length += piece->text.substr(0, room).copy(line.data() + answer.length, room);
    if (piece->lineEnds)
      break;
  }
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
