// The channel answers that give a code's channel bits, through the ChannelMap.
#include "dialogue/channel_answers.h"

#include "quorvex/pluscode.h"

namespace quorvex {

ChannelAnswers findChannelAnswers(const ChannelMap &map, std::int32_t channelIndex) {
  ChannelAnswers answers;
  for (std::int32_t channel = 1; channel <= 100; ++channel)
    if (quorvex::channelIndex(channelMapEntry(map, channel)) == channelIndex)
      answers.channels[answers.count++] = channel;
  return answers;
}

void invertChannelMap(const ChannelMap &map, ChannelInversion &inversion) {
  for (std::int32_t index = 0; index < 64; ++index)
    inversion[static_cast<std::size_t>(index)] = findChannelAnswers(map, index);
}

} // namespace quorvex
