// The digits of numbers, read and written: the one digit reader and the one integer formatter
// of every program.
#include "io/numbers.h"

#include <algorithm>
#include <cassert>

namespace quorvex {

DecimalText decimalText(IntegerParts number) {
  DecimalText text;
  // The digits from the right leftwards, then the sign.
  std::size_t at = text.chars.size();
  std::uint64_t rest = number.magnitude;
  do {
    text.chars[--at] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (number.negative)
    text.chars[--at] = '-';
  text.size = text.chars.size() - at;
  return text;
}

void writeIntegerField(IntegerParts number, std::span<char> columns) {
  const DecimalText text = decimalText(number);
  if (text.size > columns.size()) {
    std::fill(columns.begin(), columns.end(), '*');
    return;
  }
  const std::size_t blanks = columns.size() - text.size;
  std::fill_n(columns.begin(), blanks, ' ');
  std::copy(text.view().begin(), text.view().end(),
            columns.begin() + static_cast<std::ptrdiff_t>(blanks));
}

std::string integerText(IntegerParts number) { return std::string(decimalText(number).view()); }

} // namespace quorvex
