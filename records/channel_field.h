// The CHANNEL field of a record.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvex {

// The channel of a CHANNEL field: a whole number from 1 to 2,147,483,647 in decimal digits, as
// quorvex's channel question takes any whole number of 1 or more.
std::optional<std::int32_t> readChannel(std::string_view field);

} // namespace quorvex
