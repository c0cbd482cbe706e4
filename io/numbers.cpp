// The digits of numbers, read and written: the one digit reader and the one integer formatter
// of every program.
#include "io/numbers.h"

#include <algorithm>
#include <cassert>

namespace quorvex {

std::optional<std::int32_t> readDigits(std::string_view text, std::size_t minDigits,
                                       std::size_t maxDigits) {
  assert(maxDigits <= 9);
  if (text.size() < minDigits || text.size() > maxDigits)
    return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text) {
    if (!isDecimalDigit(c))
      return std::nullopt;
    value = 10 * value + (c - '0');
  }
  return value;
}

std::size_t integerColumns(IntegerParts number) {
  std::size_t columns = number.negative ? 2 : 1;
  for (std::uint64_t rest = number.magnitude; rest >= 10; rest /= 10)
    ++columns;
  return columns;
}

void writeIntegerField(IntegerParts number, std::span<char> columns) {
  if (integerColumns(number) > columns.size()) {
    std::ranges::fill(columns, '*');
    return;
  }
  // The digits from the right-hand column leftwards, then the sign, then blanks.
  std::uint64_t rest = number.magnitude;
  std::size_t at = columns.size();
  do {
    columns[--at] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (number.negative)
    columns[--at] = '-';
  std::fill_n(columns.begin(), at, ' ');
}

std::string integerText(IntegerParts number) {
  std::string text(integerColumns(number), ' ');
  writeIntegerField(number, text);
  return text;
}

} // namespace quorvex
