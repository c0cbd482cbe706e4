// The run of a tool: what it holds, its outline from the options to the exit status, its guard
// against a fault of its own, the opening of its inputs, and the reports of a record that
// failed and of a failed read.
#pragma once

#include "dialogue/channel_map.h"
#include "io/descriptor_io.h"
#include "io/line_source.h"
#include "tool/tool_options.h"
#include "tool/tool_output.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvex {

// What one run of a tool holds, from its options to its exit status. Large: each tool makes it
// on the heap and passes it down.
struct ToolRun {
  ToolOutput output;
  ToolOptions options;
  ChannelMap map = identityChannelMap();
  SourceBuffer buffer{};  // the map's, then each input's in turn
  std::string_view input; // the name of the input at hand in messages, when an operand named it
  bool anyFailed = false;
};

// Runs work, the whole of a tool's run, with a file-size limit on the output taken as a write
// error. Running out of memory is "NAME: out of memory" and any other exception, a fault of
// the program and not of its input, "NAME: internal error"; either is status 1, never an abort.
int runTool(std::string_view program, const std::function<int()> &work) noexcept;

// The outline of a run whose options are parsed: the help, the version or the usage error;
// then the map; then, when the run readsInputs, the refusal of any that is the output's file;
// then work on the started output, which writes everything and sets anyFailed (or gives back a
// status of 1). The output is flushed; the exit status is 1 if anything failed, 0 if not.
int runToolOutline(ToolRun &run, const ToolTexts &texts, bool readsInputs,
                   const std::function<int()> &work);

// Whether the operands are one record (without a table or --lines), not FILEs to read.
bool operandsAreARecord(const ToolOptions &options);

// The descriptor of an input: the file at path, or the standard input for none or "-"; -1 after
// writing why it cannot be read: a file that does not open, or an input that is the file of
// the standard output or of the standard error, which a tool that writes the one while it
// reads the other would read without end. A descriptor other than the standard input is the
// caller's to close.
int openInput(std::string_view program, std::optional<std::string_view> path);

// Runs read on the line source of each FILE operand in turn, "-" the standard input, or of
// the standard input when there are none; the run's input is the name for the messages of its
// lines, empty for the standard input without operands. A file that cannot be opened is
// reported and passed over, and the run has failed. Before each read that may wait for a
// terminal, the output is written out.
void readEachInput(ToolRun &run, const std::function<void(LineSource &source)> &read);

// The operands as one record (without a table or --lines) or, with none, the lines of the
// inputs that they name, each read by readInput.
void readOperandsOrInputs(ToolRun &run,
                          const std::function<void(std::span<const std::string_view>)> &readRecord,
                          const std::function<void(LineSource &source)> &readInput);

// "NAME: INPUT: line N: WHAT: FIELD" (without "INPUT: " for none, without "line N: " for line
// 0, and without ": FIELD" for none) on the standard error, after everything written to the
// output before it; the field as quoteField quoted it.
void reportLineFailure(ToolOutput &output, std::size_t lineNumber, std::string_view what,
                       std::string_view quotedField, std::string_view input = {});

// "NAME: NAME OF THE INPUT: read error: REASON" when a read of source failed; whether one did.
bool reportReadFailure(ToolOutput &output, const LineSource &source);

// Why a file could not be opened, in a few words ("Permission denied", "not a regular file").
std::string describeOpening(const RegularFile &opening);

} // namespace quorvex
