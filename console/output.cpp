// The console writer: records with their line discipline, buffered output, the read hooks and
// the program-end step.
#include "console/output.h"

#include "console/fatal_error.h"
#include "console/field_format.h"
#include "io/descriptor_io.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <span>
#include <variant>

namespace quorvex {

namespace {

struct ConsoleOutputState {
  OutputBuffer buffer;
  OutputSink errorSink{2, nullptr};
  bool interactive = false;
  bool lineOpen = false;   // a record is written and no line break has followed it
  bool stayOnLine = false; // the last text ended with the hold mark
};

ConsoleOutputState output;

// A write that failed while a text was being put is the WRITE report.
void reportWriteFailure(bool failedBefore) {
  if (output.buffer.failed && !failedBefore)
    fatalInputError(InputError::WriteFailed, kConsoleName);
}

// A piece that does not fit: the buffer is written out, and a write that fails then is the
// WRITE report.
void emitAcrossFlushes(std::string_view bytes) {
  const bool failedBefore = output.buffer.failed;
  putBytesAcrossFlushes(output.buffer, bytes);
  reportWriteFailure(failedBefore);
}

// Every piece of every record goes through here; nearly always it fits, and then it is one
// copy, inline.
inline void emit(std::string_view bytes) {
  OutputBuffer &buffer = output.buffer;
  if (bytes.size() > buffer.bytes.size() - buffer.used)
    return emitAcrossFlushes(bytes);
  std::copy(bytes.begin(), bytes.end(), buffer.bytes.data() + buffer.used);
  buffer.used += bytes.size();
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

// Writes a text's field straight into the buffer.
void emitField(const TextLayout &text, const FieldValue &value) {
  const bool failedBefore = output.buffer.failed;
  const std::span<char> columns = takeRoom(output.buffer, fieldColumns(text.width));
  reportWriteFailure(failedBefore);
  if (text.field == FieldKind::Integer) {
    assert(std::holds_alternative<std::int32_t>(value));
    writeIntegerField(std::get<std::int32_t>(value), columns);
  } else {
    assert(std::holds_alternative<std::string_view>(value));
    writeCharacterField(std::get<std::string_view>(value), columns);
  }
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

void startConsoleOutput(OutputSink sink, OutputSink errors, bool interactive) {
  startOutputBuffer(output.buffer, sink);
  output.errorSink = errors;
  output.interactive = interactive;
  output.lineOpen = false;
  output.stayOnLine = false;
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

bool flushConsoleOutputQuietly() { return flushOutputBuffer(output.buffer); }

void flushConsoleOutput() {
  if (!flushConsoleOutputQuietly())
    fatalInputError(InputError::WriteFailed, kConsoleName);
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
    putBytes(output.buffer, kLineBreak);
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
