// Editing of the integer and character fields inside records.
#include "console/field_format.h"

#include <algorithm>

namespace quorvex {

std::size_t fieldColumns(std::int32_t width) {
  return static_cast<std::size_t>(std::clamp(width, 0, kMaxFieldWidth));
}

void writeIntegerField(std::int32_t value, std::span<char> columns) {
  const auto overflow = [columns] { std::ranges::fill(columns, '*'); };
  // Magnitude in an unsigned type, so that the most negative value needs no negation.
  std::uint32_t magnitude =
      value < 0 ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  // The digits from the right-hand column leftwards, then the sign.
  std::size_t at = columns.size();
  do {
    if (at == 0)
      return overflow();
    columns[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) {
    if (at == 0)
      return overflow();
    columns[--at] = '-';
  }
  std::fill_n(columns.begin(), at, ' ');
}

void writeCharacterField(std::string_view text, std::span<char> columns) {
  const std::size_t shown = std::min(text.size(), columns.size());
  std::copy_n(text.begin(), shown, columns.begin());
  std::fill(columns.begin() + static_cast<std::ptrdiff_t>(shown), columns.end(), ' ');
}

} // namespace quorvex
