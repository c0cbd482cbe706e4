// The CHANNEL field of a record.
#include "records/channel_field.h"

#include "io/numbers.h"

namespace quorvex {

std::optional<std::int32_t> readChannel(std::string_view field) {
  const std::optional<std::int32_t> channel = readWholeNumber(field);
  if (!channel || *channel < 1)
    return std::nullopt;
  return *channel;
}

} // namespace quorvex
