// A ChannelMap from the text of a CHANNEL.MAP, for the tests.
#pragma once

#include "dialogue/channel_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace quorvex::testing_support {

inline ChannelMap channelMapOf(std::string_view text) {
  ChannelMap map = identityChannelMap();
  LineSource source = memorySource(text, "CHANNEL.MAP", false);
  EXPECT_EQ(applyChannelMapPairs(source, map), std::nullopt) << text;
  return map;
}

} // namespace quorvex::testing_support
