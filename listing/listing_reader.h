// The fields of listing lines, read from a source in bounded memory however long a line is.
#pragma once

#include "console/byte_source.h"
#include "listing/field_quoting.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace quorvex {

// One field: its first kQuotedLength characters, and its whole length.
struct ListingField {
  std::array<char, kQuotedLength> head{};
  std::size_t length = 0;
  bool complete() const { return length <= head.size(); }
  std::string_view text() const { return {head.data(), complete() ? length : head.size()}; }
};

// Reads the next field of the current line into field. Blanks, tabs and commas separate
// fields, and a run of them counts as one. False when the line has no more fields.
bool readListingField(ByteSource &source, ListingField &field);

} // namespace quorvex
