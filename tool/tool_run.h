// The run of a tool: its guard against a fault of its own, the opening of its input, and the
// reports of a record that failed and of a failed read.
#pragma once

#include "io/line_source.h"
#include "tool/tool_output.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace quorvex {

// What a message calls the standard input.
inline constexpr std::string_view kStandardInputName = "standard input";

// Runs a tool: work on its arguments, with a file-size limit on the output taken as a write
// error. Running out of memory is "NAME: out of memory" and any other exception, a fault of
// the program and not of its input, "NAME: internal error"; either is status 1, never an abort.
int runTool(std::string_view program, int (*work)(std::span<const char *const> arguments),
            std::span<const char *const> arguments) noexcept;

// The descriptor of an input: the file at path, or the standard input for none or "-"; -1 after
// writing why it cannot be read: a file that does not open, or an input that is the file of
// the standard output or of the standard error, which a tool that writes the one while it
// reads the other would read without end. A descriptor other than the standard input is the
// caller's to close.
int openInput(std::string_view program, std::optional<std::string_view> path);

// Runs read on the line source of each FILE operand in turn, "-" the standard input, or of
// the standard input when there are none; named is the input's name for the messages of its
// lines, empty for the standard input without operands. A file that cannot be opened is
// reported and passed over; false when any was.
bool readEachInput(std::string_view program, std::span<const std::string_view> operands,
                   const std::function<void(LineSource &source, std::string_view named)> &read);

// "NAME: INPUT: line N: WHAT: FIELD" (without "INPUT: " for none, and without "line N: " for
// line 0) on the standard error, after everything written to the output before it; the field
// as quoteField quoted it.
void reportLineFailure(ToolOutput &output, std::size_t lineNumber, std::string_view what,
                       std::string_view quotedField, std::string_view input = {});

// "NAME: NAME OF THE INPUT: read error: REASON" when a read of source failed; whether one did.
bool reportReadFailure(ToolOutput &output, const LineSource &source);

} // namespace quorvex
