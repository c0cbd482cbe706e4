// The CHANNEL field of a record.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvex {

// The channel of a CHANNEL field: 1 to 999,999,999 in at most 9 decimal digits, as quorvex's
// channel question takes any whole number of 1 or more.
std::optional<std::int32_t> readChannel(std::string_view field);

} // namespace quorvex
