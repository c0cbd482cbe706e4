// The console writer: records with their line discipline, buffered output, the read hooks and
// the program-end step.
#include "console/output.h"

#include "console/fatal_error.h"
#include "console/field_format.h"

#include <array>
#include <cassert>
#include <cerrno>
#include <cstddef>
#include <variant>

#include <unistd.h>

namespace quorvex {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

struct ConsoleOutputState {
  ByteSink sink;
  ByteSink errorSink{2, nullptr};
  bool reportWritten = false;
  bool interactive = false;
  bool lineOpen = false;   // a record is written and no line break has followed it
  bool stayOnLine = false; // the last text ended with the hold mark
  std::array<char, 16384> buffer{};
  std::size_t used = 0;
};

ConsoleOutputState output;

void emit(std::string_view bytes) {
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

void writeRecord(std::string_view record) {
  if (record.empty())
    record = " ";
  if (output.stayOnLine) {
    emit(record);
  } else {
    if (output.lineOpen)
      emit(kLineBreak);
    emit(record.substr(1));
  }
  output.lineOpen = true;
  output.stayOnLine = false;
}

using FieldValue = std::variant<std::monostate, std::int32_t, std::string_view>;

void printTextWith(TextName name, FieldValue value) {
  const TextLayout &text = textLayout(name);
  for (const RecordLayout &layout : text.records) {
    if (layout.field == FieldKind::None) {
      writeRecord(layout.head);
      continue;
    }
    std::string record(layout.head);
    if (layout.field == FieldKind::Integer) {
      assert(std::holds_alternative<std::int32_t>(value));
      record += formatIntegerField(std::get<std::int32_t>(value), layout.width);
    } else {
      assert(std::holds_alternative<std::string_view>(value));
      record += formatCharacterField(std::get<std::string_view>(value), layout.width);
    }
    record += layout.tail;
    writeRecord(record);
  }
  if (text.hold)
    output.stayOnLine = true;
}

} // namespace

void startConsoleOutput(ByteSink sink, ByteSink errors, bool interactive) {
  output.sink = sink;
  output.errorSink = errors;
  output.reportWritten = false;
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

void flushConsoleOutput() {
  const std::string_view pending(output.buffer.data(), output.used);
  output.used = 0;
  if (pending.empty())
    return;
  if (output.sink.memory != nullptr) {
    output.sink.memory->append(pending);
    return;
  }
  // Once the program is ending with a report, a failure is not reported again.
  if (!writeAll(output.sink.fd, pending) && !output.reportWritten)
    fatalInputError(InputError::WriteFailed, "WRITE", "CON");
}

void writeFatalReport(std::string_view report) {
  output.reportWritten = true;
  if (output.errorSink.memory != nullptr)
    output.errorSink.memory->append(report);
  else
    writeAll(output.errorSink.fd, report);
}

bool fatalReportWritten() { return output.reportWritten; }

void closeConsoleOutput() {
  if (output.lineOpen) {
    output.lineOpen = false;
    emit(kLineBreak);
  }
  flushConsoleOutput();
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

} // namespace quorvex
