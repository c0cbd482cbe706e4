// Editing of the integer and character fields inside records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvex {

// The widest field that a record holds.
inline constexpr std::int32_t kMaxFieldWidth = 32;

// A field's characters, held without the heap.
struct FieldText {
  std::array<char, kMaxFieldWidth> characters{};
  std::size_t size = 0;
  std::string_view view() const { return {characters.data(), size}; }
};

// value right-aligned in width columns (0 to kMaxFieldWidth), "-" before a negative one; width
// asterisks if it does not fit.
FieldText formatIntegerField(std::int32_t value, std::int32_t width);

// The first width characters of text, filled with blanks when it is shorter.
FieldText formatCharacterField(std::string_view text, std::int32_t width);

} // namespace quorvex
