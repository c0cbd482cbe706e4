// Editing of the character fields inside records, and the columns of every field.
#include "console/field_format.h"

#include <algorithm>

namespace quorvex {

std::size_t fieldColumns(std::int32_t width) {
  return static_cast<std::size_t>(std::clamp(width, 0, kMaxFieldWidth));
}

void writeCharacterField(std::string_view text, std::span<char> columns) {
  const std::size_t shown = std::min(text.size(), columns.size());
  std::copy_n(text.begin(), shown, columns.begin());
  std::fill(columns.begin() + static_cast<std::ptrdiff_t>(shown), columns.end(), ' ');
}

} // namespace quorvex
