// Editing of the integer and character fields inside records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex {

// value right-aligned in width columns, "-" before a negative one; width asterisks if it does
// not fit.
std::string formatIntegerField(std::int32_t value, std::int32_t width);

// The first width characters of text, filled with blanks when it is shorter.
std::string formatCharacterField(std::string_view text, std::int32_t width);

} // namespace quorvex
