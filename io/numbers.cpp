// The digits of numbers, read and written: the one digit reader and the one integer formatter
// of every program.
#include "io/numbers.h"

#include <algorithm>
#include <cassert>

namespace quorvex {

namespace {

// The magnitude of value, taken in an unsigned type, so that the most negative value needs no
// negation.
std::uint64_t magnitudeOf(std::int64_t value) {
  return value < 0 ? 0U - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

} // namespace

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

std::size_t integerColumns(std::int64_t value) {
  std::size_t columns = value < 0 ? 2 : 1;
  for (std::uint64_t rest = magnitudeOf(value); rest >= 10; rest /= 10)
    ++columns;
  return columns;
}

void writeIntegerField(std::int64_t value, std::span<char> columns) {
  if (integerColumns(value) > columns.size()) {
    std::ranges::fill(columns, '*');
    return;
  }
  // The digits from the right-hand column leftwards, then the sign, then blanks.
  std::uint64_t rest = magnitudeOf(value);
  std::size_t at = columns.size();
  do {
    columns[--at] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (value < 0)
    columns[--at] = '-';
  std::fill_n(columns.begin(), at, ' ');
}

std::string integerText(std::int64_t value) {
  std::string text(integerColumns(value), ' ');
  writeIntegerField(value, text);
  return text;
}

} // namespace quorvex
