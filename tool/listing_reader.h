// The fields of listing lines, read from a source in bounded memory however long a line is.
#pragma once

#include "io/line_source.h"
#include "records/field_quoting.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace quorvex {

// One field: its first kQuotedLength characters, and its whole length. They are kept in head,
// or viewed where they lie in the piece of the line at hand, while it is at hand.
struct ListingField {
  std::array<char, kQuotedLength> head{};
  std::size_t length = 0;
  const char *inPlace = nullptr; // the field's bytes in the piece at hand; none when in head
  bool complete() const { return length <= head.size(); }
  std::string_view text() const {
    return {inPlace != nullptr ? inPlace : head.data(), complete() ? length : head.size()};
  }
};

// What separates the fields of a line; a run of separators counts as one.
enum class Separators {
  BlanksTabsCommas, // quorvex-decode's listings
  BlanksTabs,       // quorvex-encode's records, whose titles may hold commas
};

// Whether c is a blank: a space or a tab.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The number of blanks at the start of text, and at its end.
inline std::size_t blanksAtStart(std::string_view text) {
  std::size_t count = 0;
  while (count < text.size() && isBlank(text[count]))
    ++count;
  return count;
}
inline std::size_t blanksAtEnd(std::string_view text) {
  std::size_t count = 0;
  while (count < text.size() && isBlank(text[text.size() - 1 - count]))
    ++count;
  return count;
}

// The current line of a listing, read field by field over the pieces that its source hands
// over.
struct ListingLine {
  LineSource *source = nullptr;
  std::string_view rest; // of the current piece, not yet read
  bool lastPiece = true; // the current piece ends the line
};

// Starts on the next line of source; false at the end of the input.
bool startListingLine(LineSource &source, ListingLine &line);

// Moves on to the line's next piece once its current one is read; false after its last.
bool nextLinePiece(ListingLine &line);

// A field as read: its text, and its whole length. The text of a field that lies in one piece
// is all of it, the line's own bytes, valid until the line is read on; that of one that goes
// on into the next piece is its head, kept.
struct FieldText {
  std::string_view text;
  std::size_t length = 0;
};

// Copies what fits of bytes into head at length, the count of bytes that came before them:
// head keeps the first head.size() bytes of a text that may run on.
inline void keepHead(std::span<char> head, std::size_t length, std::string_view bytes) {
  if (length < head.size())
    std::copy_n(bytes.data(), std::min(bytes.size(), head.size() - length), head.data() + length);
}

// Keeps in its head a field viewed in place, before the piece that holds it goes.
inline void keepInHead(ListingField &field) {
  if (field.inPlace == nullptr)
    return;
  keepHead(field.head, 0, {field.inPlace, field.length});
  field.inPlace = nullptr;
}

// Adds bytes to field, which keeps the first of them and counts them all.
inline void addToField(ListingField &field, std::string_view bytes) {
  keepHead(field.head, field.length, bytes);
  field.length += bytes.size();
}

// Whether c separates the fields of a line.
inline bool separates(char c, Separators separators) {
  return isBlank(c) || (c == ',' && separators == Separators::BlanksTabsCommas);
}

// Reads on a field whose first bytes, text, end the line's current piece: the rest of it is in
// the pieces after it. It is kept in room.
FieldText readFieldOnward(ListingLine &line, ListingField &room, std::string_view text,
                          Separators separators);

// Reads the next field of the line; nothing when the line has no more fields. A field that
// goes on into the next piece is kept in room. Inline: every field of every line is read
// through it.
inline std::optional<FieldText> readListingField(ListingLine &line, ListingField &room,
                                                 Separators separators) {
  for (;;) {
    std::size_t start = 0;
    while (start < line.rest.size() && separates(line.rest[start], separators))
      ++start;
    line.rest.remove_prefix(start);
    if (!line.rest.empty())
      break;
    if (!nextLinePiece(line))
      return std::nullopt;
  }
  std::size_t end = 0;
  while (end < line.rest.size() && !separates(line.rest[end], separators))
    ++end;
  const std::string_view text = line.rest.substr(0, end);
  line.rest.remove_prefix(end);
  if (!line.rest.empty() || line.lastPiece)
    return FieldText{text, text.size()};
  return readFieldOnward(line, room, text, separators);
}

// The field read as text, kept in field (unless it is there already); its text there.
FieldText keepField(ListingField &field, const FieldText &read);

// Reads the next field of the line into field; false when the line has no more fields.
bool readKeptField(ListingLine &line, ListingField &field, Separators separators);

// The rest of the line after its blanks and tabs, without those at its end, into text when it
// fits; its whole length is given back (0 for none).
std::size_t readRestOfLine(ListingLine &line, std::span<char> text);

// Drops what is left of the line.
void finishListingLine(ListingLine &line);

} // namespace quorvex
