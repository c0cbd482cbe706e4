// The CODE field of a listing line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvex {

// The PlusCode of a CODE field: 1 to 6 decimal digits, the first not 0.
std::optional<std::int32_t> readPlusCode(std::string_view field);

} // namespace quorvex
