// Fuzzes the free-form number reader: a first byte picks one or two items a reading and the
// keyboard rules; the rest is read to its end, reading after reading.
#include "console/free_numbers.h"
#include "fuzz_support.h"

#include <array>

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0)
    return 0;
  std::string output, errors;
  startConsoleOutput(OutputSink{-1, &output}, OutputSink{-1, &errors}, false);
  const bool pairs = (data[0] & 1) != 0;
  const bool keyboard = (data[0] & 2) != 0;
  LineSource source = memorySource(fuzzing::bytesOf(data + 1, size - 1), "CON", keyboard);
  std::array<std::int32_t, 2> values{};
  const std::span<std::int32_t> items(values.data(), pairs ? 2 : 1);
  int status = 0;
  try {
    std::optional<InputError> error;
    while (!(error = readFreeNumbers(source, items))) {
    }
    // As the console treats a malformed number: a report.
    if (*error != InputError::EndOfInput)
      fatalInputError(*error, "CON");
  } catch (const fuzzing::ProcessEnd &end) {
    status = end.status;
  }
  fuzzing::checkEnding(status, errors);
  return 0;
}
