// A start tag's bytes as the document holds them, with its videoplus attribute set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex {

// Where a start tag's videoplus value goes: the tag's bytes before it and after it, and whether
// the attribute itself is to be added (with its name, = and quotes) or is already there.
struct VideoplusPlace {
  std::string_view before, after;
  bool added = false;
  // Of an existing attribute: where it starts, with the blanks before it, and ends, after its
  // closing quote, in the tag.
  std::size_t attributeFrom = 0, attributeTo = 0;
};

// The place in tag (a well-formed start tag, "<programme ...>" or "<programme .../>"): the
// value of its videoplus attribute, within its own quotes, when it has one (present, as the
// parser reports the tag's attributes); otherwise after the last attribute.
VideoplusPlace findVideoplusPlace(std::string_view tag, bool present);

// tag with videoplus="code" in its place; every other byte stays as it was.
std::string withVideoplus(std::string_view tag, bool present, std::int32_t code);

} // namespace quorvex
