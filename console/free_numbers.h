// Free-form reading of whole numbers: separators, null values, slash, repeat counts, signs and
// based numbers.
#pragma once

#include "io/input_error.h"
#include "io/line_source.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quorvex {

// Reads values.size() whole numbers from source into values, in order; an item that is null,
// or cut off by a slash, keeps its value. The rest of the last line read is dropped. Gives
// back nothing when all items are read, EndOfInput when the input ends before the last one,
// or the error of a malformed number or of a failed read; the reading ends there.
std::optional<InputError> readFreeNumbers(LineSource &source, std::span<std::int32_t> values);

// The number in the first two characters of text (blanks ignored, none at all giving 0), which
// hold nothing but digits and blanks.
std::int32_t readNumberField(std::string_view text);

} // namespace quorvex
