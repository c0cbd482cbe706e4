// Editing of the integer and character fields inside records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quorvex {

// The widest field that a record holds.
inline constexpr std::int32_t kMaxFieldWidth = 32;

// The columns of a field of that width: 0 to kMaxFieldWidth.
std::size_t fieldColumns(std::int32_t width);

// Fills the columns with value right-aligned, "-" before a negative one, or with asterisks
// if it does not fit.
void writeIntegerField(std::int32_t value, std::span<char> columns);

// Fills the columns with the first characters of text, and blanks when it is shorter.
void writeCharacterField(std::string_view text, std::span<char> columns);

} // namespace quorvex
