// The CODE field of a record.
#include "records/code_field.h"

#include "io/numbers.h"

namespace quorvex {

std::optional<std::int32_t> readPlusCode(std::string_view field) {
  if (field.empty() || field.front() == '0')
    return std::nullopt;
  return readDigits(field, 1, 6);
}

} // namespace quorvex
