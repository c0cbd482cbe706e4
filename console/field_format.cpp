// Editing of the integer and character fields inside records.
#include "console/field_format.h"

#include <array>
#include <cstddef>

namespace quorvex {

std::string formatIntegerField(std::int32_t value, std::int32_t width) {
  const auto columns = static_cast<std::size_t>(width < 0 ? 0 : width);
  // Magnitude in an unsigned type, so that the most negative value needs no negation.
  std::uint32_t magnitude =
      value < 0 ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  std::array<char, 11> digits{};
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const std::size_t needed = count + (value < 0 ? 1 : 0);
  if (needed > columns)
    return std::string(columns, '*');
  std::string field(columns - needed, ' ');
  if (value < 0)
    field += '-';
  while (count > 0)
    field += digits[--count];
  return field;
}

std::string formatCharacterField(std::string_view text, std::int32_t width) {
  const auto columns = static_cast<std::size_t>(width < 0 ? 0 : width);
  std::string field(text.substr(0, columns));
  field.resize(columns, ' ');
  return field;
}

} // namespace quorvex
