// The channel map of quorvex, and the channel and duration questions.
#include "dialogue/channel_entry.h"

#include "console/fatal_error.h"
#include "console/input.h"
#include "console/output.h"

namespace quorvex {

namespace {
// The last answers given, which a null answer gives back: 0 at the start of the run. The
// channel answer keeps the number typed, never its mapped value.
std::int32_t channelAnswer = 0;
std::int32_t durationAnswer = 0;
} // namespace

ChannelMap loadChannelMap() {
  constexpr const char *kChannelMapFile = "CHANNEL.MAP";
  const ChannelMapReading reading = readChannelMapFile(kChannelMapFile, channelMapBuffer());
  if (reading.error)
    fatalInputError(*reading.error, kChannelMapFile);
  return reading.map;
}

void resetChannelAnswers() {
  channelAnswer = 0;
  durationAnswer = 0;
}

std::int32_t askChannel(const ChannelMap &map) {
  for (;;) {
    printText(TextName::ChannelPrompt);
    channelAnswer = readWholeNumber(channelAnswer);
    if (channelAnswer >= 1)
      return mappedChannel(map, channelAnswer);
    printText(TextName::ChannelInvalid, channelAnswer);
  }
}

std::int32_t askDuration() {
  for (;;) {
    printText(TextName::DurationPrompt);
    durationAnswer = readWholeNumber(durationAnswer);
    if (durationAnswer >= 1 && durationAnswer <= 10)
      return durationAnswer;
    printText(TextName::DurationInvalid, durationAnswer);
  }
}

} // namespace quorvex
