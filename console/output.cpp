// The console writer: records with their line discipline, buffered output, the read hooks and
// the program-end step.
#include "console/output.h"

#include "console/fatal_error.h"
#include "console/field_format.h"
#include "io/descriptor_io.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <span>
#include <variant>

namespace quorvex {

namespace {

struct ConsoleOutputState {
  ByteSink sink;
  ByteSink errorSink{2, nullptr};
  bool interactive = false;
  bool lineOpen = false;            // a record is written and no line break has followed it
  bool stayOnLine = false;          // the last text ended with the hold mark
  std::array<char, 65536> buffer{}; // the capacity of a pipe
  std::size_t used = 0;
};

ConsoleOutputState output;

// Copies bytes into the buffer, writing it out whenever it is full.
void emitAcrossFlushes(std::string_view bytes) {
  while (!bytes.empty()) {
    if (output.used == output.buffer.size())
      flushConsoleOutput();
    const std::size_t room = output.buffer.size() - output.used;
    const std::size_t count = bytes.size() < room ? bytes.size() : room;
    bytes.copy(output.buffer.data() + output.used, count);
    output.used += count;
    bytes.remove_prefix(count);
  }
}

// Every piece of every record goes through here; nearly always it fits, and then it is one
// copy, inline.
inline void emit(std::string_view bytes) {
  if (bytes.size() > output.buffer.size() - output.used)
    return emitAcrossFlushes(bytes);
  std::copy(bytes.begin(), bytes.end(), output.buffer.data() + output.used);
  output.used += bytes.size();
}

// Starts a record. Its control column begins a new line, unless the cursor is held on the
// line, where it is shown as the blank that it is.
void startRecord() {
  if (output.stayOnLine)
    emit(" ");
  else if (output.lineOpen)
    emit(kLineBreak);
  output.lineOpen = true;
  output.stayOnLine = false;
}

using FieldValue = std::variant<std::monostate, std::int32_t, std::string_view>;

// Writes a text's field straight into the buffer, made room for first.
void emitField(const TextLayout &text, const FieldValue &value) {
  const std::size_t width = fieldColumns(text.width);
  if (width > output.buffer.size() - output.used)
    flushConsoleOutput();
  const std::span<char> columns(output.buffer.data() + output.used, width);
  if (text.field == FieldKind::Integer) {
    assert(std::holds_alternative<std::int32_t>(value));
    writeIntegerField(std::get<std::int32_t>(value), columns);
  } else {
    assert(std::holds_alternative<std::string_view>(value));
    writeCharacterField(std::get<std::string_view>(value), columns);
  }
  output.used += width;
}

void printTextWith(TextName name, const FieldValue &value) {
  const TextLayout &text = textLayout(name);
  startRecord();
  emit(text.lead);
  if (text.field != FieldKind::None) {
    emitField(text, value);
    emit(text.tail);
  }
  if (text.hold)
    output.stayOnLine = true;
}

} // namespace

void startConsoleOutput(ByteSink sink, ByteSink errors, bool interactive) {
  output.sink = sink;
  output.errorSink = errors;
  output.interactive = interactive;
  output.lineOpen = false;
  output.stayOnLine = false;
  output.used = 0;
}

void printText(TextName name) { printTextWith(name, std::monostate{}); }
void printText(TextName name, std::int32_t value) { printTextWith(name, value); }
void printText(TextName name, std::string_view characters) { printTextWith(name, characters); }

void printStopLine() {
  if (output.lineOpen)
    emit(kLineBreak);
  emit(" ");
  emit(kLineBreak);
}

void beforeRead() {
  if (!output.interactive)
    return;
  if (output.lineOpen && !output.stayOnLine)
    emit(kLineBreak);
  output.stayOnLine = false;
}

void afterRead() {
  if (output.interactive)
    output.lineOpen = false;
}

bool flushConsoleOutputQuietly() {
  const std::string_view pending(output.buffer.data(), output.used);
  output.used = 0;
  if (output.sink.memory != nullptr) {
    output.sink.memory->append(pending);
    return true;
  }
  return writeAll(output.sink.fd, pending);
}

void flushConsoleOutput() {
  if (!flushConsoleOutputQuietly())
    fatalInputError(InputError::WriteFailed, "CON");
}

void writeFatalReport(std::string_view report) {
  if (output.errorSink.memory != nullptr)
    output.errorSink.memory->append(report);
  else
    writeAll(output.errorSink.fd, report);
}

// Closes an open line; the line break is only buffered.
void closeOpenLine() {
  if (output.lineOpen) {
    output.lineOpen = false;
    emit(kLineBreak);
  }
}

void closeConsoleOutput() {
  closeOpenLine();
  flushConsoleOutput();
}

void closeConsoleOutputQuietly() {
  closeOpenLine();
  flushConsoleOutputQuietly();
}

} // namespace quorvex
