// Free-form reading of whole numbers: separators, null values, slash, repeat counts, signs and
// based numbers.
#pragma once

#include "console/byte_source.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace quorvex {

enum class FreeReadOutcome { Complete, EndOfInput };

// Reads values.size() whole numbers from source into values, in order; an item that is null,
// or cut off by a slash, keeps its value. The rest of the last line read is dropped. A
// malformed number ends the program with its report; the end of the input before the last
// item is given back to the caller.
FreeReadOutcome readFreeNumbers(ByteSource &source, std::span<std::int32_t> values);

// The number in the first two characters of text (blanks ignored, none at all giving 0).
std::int32_t readNumberField(std::string_view text);

} // namespace quorvex
