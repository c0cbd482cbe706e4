// Editing of the integer and character fields inside records.
#include "console/field_format.h"

#include <algorithm>

namespace quorvex {

namespace {

std::size_t columnsOf(std::int32_t width) {
  return static_cast<std::size_t>(std::clamp(width, 0, kMaxFieldWidth));
}

} // namespace

FieldText formatIntegerField(std::int32_t value, std::int32_t width) {
  FieldText field;
  field.size = columnsOf(width);
  field.characters.fill(' ');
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
  if (needed > field.size) {
    std::fill_n(field.characters.begin(), field.size, '*');
    return field;
  }
  std::size_t at = field.size - needed;
  if (value < 0)
    field.characters[at++] = '-';
  while (count > 0)
    field.characters[at++] = digits[--count];
  return field;
}

FieldText formatCharacterField(std::string_view text, std::int32_t width) {
  FieldText field;
  field.size = columnsOf(width);
  field.characters.fill(' ');
  text.substr(0, field.size).copy(field.characters.data(), field.size);
  return field;
}

} // namespace quorvex
