// The CODE field of a record.
#pragma once

#include "io/numbers.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvex {

// The PlusCode of a CODE field: 1 to 6 decimal digits, the first not 0. Inline: every code of
// every line is read through it.
inline std::optional<std::int32_t> readPlusCode(std::string_view field) {
  if (field.empty() || field.front() == '0')
    return std::nullopt;
  return readDigits(field, 1, 6);
}

} // namespace quorvex
