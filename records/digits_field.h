// A field of decimal digits, as the record forms read it.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvex {

// The number in text, which must be minDigits to maxDigits (at most 9) digits and nothing
// else. Inline: a record reads several, each with limits known where it is read.
inline std::optional<std::int32_t> readDigits(std::string_view text, std::size_t minDigits,
                                              std::size_t maxDigits) {
  assert(maxDigits <= 9);
  if (text.size() < minDigits || text.size() > maxDigits)
    return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text) {
    // One comparison: a character below '0' wraps round to a large value.
    const auto digit = static_cast<unsigned char>(c - '0');
    if (digit > 9)
      return std::nullopt;
    value = 10 * value + digit;
  }
  return value;
}

} // namespace quorvex
