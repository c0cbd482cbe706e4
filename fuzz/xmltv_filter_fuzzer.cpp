// Fuzzes the XMLTV filter on arbitrary documents: it must copy every byte but the videoplus
// attributes of a well-formed document, and stop with one message on any other.
#include "fuzz_support.h"
#include "tool/tool_output.h"
#include "xmltv/guide_filter.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include <unistd.h>

using namespace quorvex;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // The filtered guide goes nowhere; messages go to the standard error, which -close_fd_mask=2
  // silences.
  fuzzing::discardStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0)
    return 0;
  // The document arrives through a pipe, in the blocks that a real reader gets.
  int fds[2];
  if (::pipe(fds) != 0)
    return 0;
  const std::size_t document = std::min<std::size_t>(size - 1, 60000); // within a pipe's room
  if (::write(fds[1], data + 1, document) != static_cast<ssize_t>(document))
    std::abort();
  ::close(fds[1]);
  GuideFilterOptions options;
  options.round = (data[0] & 1) != 0;
  options.quiet = (data[0] & 2) != 0;
  static ToolOutput output{"fuzz"};
  startToolOutput(output);
  const int status = fillGuideCodes(fds[0], "standard input", options, output);
  ::close(fds[0]);
  if (status != 0 && status != 1)
    std::abort();
  return 0;
}
