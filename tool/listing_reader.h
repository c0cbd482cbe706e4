// The fields of listing lines, read from a source in bounded memory however long a line is.
#pragma once

#include "io/line_source.h"
#include "tool/field_quoting.h"

#include <array>
#include <cstddef>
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

// Whether c is a blank: a space or a tab.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The number of blanks at the start of text, and at its end.
std::size_t blanksAtStart(std::string_view text);
std::size_t blanksAtEnd(std::string_view text);

// The current line of a listing, read field by field over the pieces that its source hands
// over.
struct ListingLine {
  LineSource *source = nullptr;
  std::string_view rest; // of the current piece, not yet read
  bool lastPiece = true; // the current piece ends the line
};

// Starts on the next line of source; false at the end of the input.
bool startListingLine(LineSource &source, ListingLine &line);

// Reads the next field of the line into field. False when the line has no more fields.
bool readListingField(ListingLine &line, ListingField &field, Separators separators);

// The rest of the line after its blanks and tabs, without those at its end, into text when it
// fits; its whole length is given back (0 for none).
std::size_t readRestOfLine(ListingLine &line, std::span<char> text);

// Drops what is left of the line.
void finishListingLine(ListingLine &line);

} // namespace quorvex
