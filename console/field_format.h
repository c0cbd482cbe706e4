// Editing of the character fields inside records, and the columns of every field; the
// integer fields are written by io/'s formatter.
#pragma once

#include "io/numbers.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quorvex {

// The widest field that a record holds.
inline constexpr std::int32_t kMaxFieldWidth = 32;

// The columns of a field of that width: 0 to kMaxFieldWidth.
std::size_t fieldColumns(std::int32_t width);

// Fills the columns with the first characters of text, and blanks when it is shorter.
void writeCharacterField(std::string_view text, std::span<char> columns);

} // namespace quorvex
