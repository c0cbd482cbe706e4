// Where the reading of a guide writes: the bytes of its output and its messages. The program
// that reads the guide provides it, and frames and places each message as its own.
#pragma once

#include <string_view>

namespace quorvex {

// How a reading ended where the cause is not the guide's own, which a program words as it does
// for any input.
enum class ReadingEnd { ReadFailed, OutOfMemory, InternalError };

class GuideOutput {
public:
  // Adds bytes to the output.
  virtual void put(std::string_view bytes) = 0;
  // Writes out what is buffered.
  virtual void flush() = 0;
  // Whether a write of the output has failed (and was reported).
  virtual bool failed() const = 0;
  // A message of the guide's own (text, without the program's name), after everything put
  // before it.
  virtual void message(std::string_view text) = 0;
  // The message of a reading of the guide named name that ended by end; error is the errno of
  // a failed read.
  virtual void ended(ReadingEnd end, std::string_view name, int error) = 0;

protected:
  ~GuideOutput() = default;
};

} // namespace quorvex
