// A field of decimal digits, as the listing forms read it.
#include "listing/digits_field.h"

#include <cassert>

namespace quorvex {

std::optional<std::int32_t> readDigits(std::string_view text, std::size_t minDigits,
                                       std::size_t maxDigits) {
  assert(maxDigits <= 9);
  if (text.size() < minDigits || text.size() > maxDigits)
    return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    value = 10 * value + (c - '0');
  }
  return value;
}

} // namespace quorvex
