// The fields of listing lines, read from a source in bounded memory however long a line is.
#pragma once

#include "io/line_source.h"
#include "tool/field_quoting.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace quorvex {

// One field: its first kQuotedLength characters, and its whole length.
struct ListingField {
  std::array<char, kQuotedLength> head{};
  std::size_t length = 0;
  bool complete() const { return length <= head.size(); }
  std::string_view text() const { return {head.data(), complete() ? length : head.size()}; }
};

// What separates the fields of a line; a run of separators counts as one.
enum class Separators {
  BlanksTabsCommas, // quorvex-decode's listings
  BlanksTabs,       // quorvex-encode's records, whose titles may hold commas
};

// Whether c separates the fields of a line.
inline bool isListingSeparator(int c, Separators separators) {
  return c == ' ' || c == '\t' || (c == ',' && separators == Separators::BlanksTabsCommas);
}

// Reads the next field of the current line into field. False when the line has no more
// fields.
bool readListingField(LineSource &source, ListingField &field,
                      Separators separators = Separators::BlanksTabsCommas);

// The next field of a line at hand (as lineAtHand gives it), taken off
// the front of line; nothing when the line has no more fields. It gives the fields that
// readListingField reads from the same line, whole. Inline: a line is taken apart in a few
// such steps, each with its separators known where it is taken.
inline std::optional<std::string_view>
takeFieldAtHand(std::string_view &line, Separators separators = Separators::BlanksTabsCommas) {
  const char *at = line.data();
  const char *const end = line.data() + line.size();
  while (at != end && isListingSeparator(*at, separators))
    ++at;
  if (at == end) {
    line = {};
    return std::nullopt;
  }
  const char *fieldEnd = at + 1;
  // Separators all come at or below ',': one comparison passes nearly every character.
  while (fieldEnd != end && (static_cast<unsigned char>(*fieldEnd) > ',' ||
                             !isListingSeparator(*fieldEnd, separators)))
    ++fieldEnd;
  line = std::string_view(fieldEnd, static_cast<std::size_t>(end - fieldEnd));
  return std::string_view(at, static_cast<std::size_t>(fieldEnd - at));
}

// The rest of the current line after its separators, without the blanks and tabs at its end,
// into text when it fits; its whole length is given back (0 for none).
std::size_t readRestOfLine(LineSource &source, std::span<char> text);

} // namespace quorvex
