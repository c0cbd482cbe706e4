// Fuzzes the whole dialogue on arbitrary standard input. The first byte picks a CHANNEL.MAP
// (then the bytes up to the first form feed are its text) and the keyboard rules; the run must
// end with status 0 and no report, or status 1 and exactly one.
#include "console/input.h"
#include "dialogue/channel_map.h"
#include "dialogue/dialogue.h"
#include "fuzz_support.h"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0)
    return 0;
  std::string_view input = fuzzing::bytesOf(data + 1, size - 1);
  std::string_view map;
  if ((data[0] & 1) != 0) {
    const std::size_t end = input.find('\f');
    map = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
  }
  const bool keyboard = (data[0] & 2) != 0;
  std::string output, errors;
  startConsoleOutput(OutputSink{-1, &output}, OutputSink{-1, &errors}, keyboard);
  startConsoleInput(memorySource(input, "CON", keyboard));
  int status = 0;
  try {
    LineSource mapSource = memorySource(map, "CHANNEL.MAP", false);
    ChannelMap channelMap = identityChannelMap();
    if (const std::optional<InputError> error = applyChannelMapPairs(mapSource, channelMap))
      fatalInputError(*error, "CHANNEL.MAP");
    status = runPasses(channelMap);
  } catch (const fuzzing::ProcessEnd &end) {
    status = end.status;
  }
  fuzzing::checkEnding(status, errors);
  return 0;
}
