// The CODE field of a record.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvex {

// What a CODE field that is no PlusCode is.
inline constexpr std::string_view kNotAPlusCode = "not a PlusCode (1 to 6 digits)";

// The PlusCode of a CODE field: 1 to 6 decimal digits, the first not 0.
std::optional<std::int32_t> readPlusCode(std::string_view field);

} // namespace quorvex
