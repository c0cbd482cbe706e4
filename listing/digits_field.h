// A field of decimal digits, as the listing forms read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvex {

// The number in text, which must be minDigits to maxDigits (at most 9) digits and nothing
// else.
std::optional<std::int32_t> readDigits(std::string_view text, std::size_t minDigits,
                                       std::size_t maxDigits);

} // namespace quorvex
