// Fuzzes the reading of a CHANNEL.MAP file into the ChannelMap.
#include "dialogue/channel_map.h"
#include "fuzz_support.h"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string output, errors;
  startConsoleOutput(OutputSink{-1, &output}, OutputSink{-1, &errors}, false);
  LineSource source = memorySource(fuzzing::bytesOf(data, size), "CHANNEL.MAP", false);
  int status = 0;
  try {
    ChannelMap map = identityChannelMap();
    // A malformed map takes the program's fatal path, whose process end arrives below as a
    // ProcessEnd exception.
    if (const std::optional<InputError> error = applyChannelMapPairs(source, map))
      fatalInputError(*error, "CHANNEL.MAP");
    // The looked-up entries are discarded; the lookups run for the sanitizers' sake.
    for (std::int32_t channel = 1; channel <= 100; ++channel)
      static_cast<void>(channelMapEntry(map, channel));
  } catch (const fuzzing::ProcessEnd &end) {
    status = end.status;
    if (!output.empty())
      std::abort(); // nothing is shown before the banner
  }
  // A map read without error leaves status at 0, which demands empty errors; status 1 demands one
  // report.
  fuzzing::checkEnding(status, errors);
  return 0;
}
